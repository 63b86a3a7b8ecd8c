#include "tools/asset_folder.h"

#include <fstream>
#include <iterator>

#include "platform/resources.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace Tools {
namespace {

// Same order as the resource loader: the first existing file of these names the asset.
const char* const kExtensions[] = {".json", ".txt", ".mat", ".png"};

}  // namespace

void AssetFolder::Add(std::string file, std::string entry, std::string reason) {
    _problems.push_back({std::move(file), std::move(entry), std::move(reason)});
}

std::string AssetFolder::FileOf(const std::string& resource) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const char* ext : kExtensions)
        if (fs::is_regular_file(_root / (resource + ext), ec)) found.push_back(resource + ext);
    if (found.size() > 1 && reportedAmbiguous.insert(resource).second) {
        std::string names;
        for (const auto& f : found) names += (names.empty() ? "" : ", ") + f;
        Add(resource, "", "names more than one file (" + names + "); the game reads only " + found.front());
    }
    return found.empty() ? resource : found.front();
}

std::optional<std::string> AssetFolder::LoadText(const std::string& resource, const std::string& file,
                                                 const std::string& namedBy) {
    if (auto text = Platform::Resources::LoadText(resource)) return text;
    const std::string by = namedBy.empty() ? "" : " (named by " + namedBy + ")";
    switch (Platform::Resources::KindOf(resource)) {
        case Platform::AssetKind::Material: Add(file, "", "is a material, not a text asset" + by); break;
        case Platform::AssetKind::Picture: Add(file, "", "is a picture, not a text asset" + by); break;
        default:
            if (const auto why = WhyUnreadable(resource))
                Add(why->first, "", "cannot be read: " + why->second + by);
            else
                Add(file, "", "is missing: no .json or .txt file at this resource path" + by);
            break;
    }
    return std::nullopt;
}

std::optional<json> AssetFolder::LoadObject(const std::string& resource, const std::string& file,
                                            const std::string& namedBy) {
    const auto text = LoadText(resource, file, namedBy);
    if (!text) return std::nullopt;
    if (text->find_first_not_of(" \t\r\n") == std::string::npos) {
        Add(file, "", "is empty: the game reads no list from it");
        return std::nullopt;
    }
    json doc;
    try {
        doc = json::parse(*text);
    } catch (const std::exception& e) {
        Add(file, "", std::string("is not valid JSON: ") + e.what());
        return std::nullopt;
    }
    if (!doc.is_object()) {
        Add(file, "", "is not a JSON object");
        return std::nullopt;
    }
    return doc;
}

std::optional<std::pair<std::string, std::string>> AssetFolder::WhyUnreadable(const std::string& resource) const {
    std::error_code ec;
    const fs::path realRoot = fs::canonical(_root, ec);
    for (const char* ext : kExtensions) {
        const std::string name = resource + ext;
        const fs::path path = _root / name;
        const fs::file_status status = fs::symlink_status(path, ec);
        if (ec || !fs::exists(status)) continue;
        if (fs::is_symlink(status)) {
            const fs::path target = fs::canonical(path, ec);
            if (ec) return std::pair{name, std::string("it is a link to nothing")};
            const auto rel = target.lexically_relative(realRoot);
            if (realRoot.empty() || rel.empty() || *rel.begin() == "..")
                return std::pair{name, std::string("it is a link out of the assets folder, which the game does not follow")};
            if (fs::is_directory(target, ec)) return std::pair{name, std::string("it is a link to a folder, not a file")};
        }
        if (fs::is_directory(path, ec)) return std::pair{name, std::string("it is a folder, not a file")};
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::pair{name, std::string("the file cannot be opened (its permissions?)")};
    }
    return std::nullopt;
}

std::string AssetFolder::ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string AssetFolder::Quote(const std::string& s) { return json(s).dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace Tools
