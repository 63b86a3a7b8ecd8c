#pragma once
// The assets folder under check, read as the game's resource loader reads it: which file stands
// behind a resource path, its text, its JSON object. What cannot be read is reported once, named by
// its file under the folder.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/checked_content.h"

namespace Tools {

class AssetFolder {
public:
    AssetFolder(std::filesystem::path root, std::vector<ContentProblem>& problems)
        : _root(std::move(root)), _problems(problems) {}

    const std::filesystem::path& root() const { return _root; }
    std::vector<ContentProblem>& problems() { return _problems; }
    void Add(std::string file, std::string entry, std::string reason);

    // The file behind a resource path ("Datas/level1" -> "Datas/level1.json"), or the path itself when
    // there is none. Reports a path that names more than one file: the game would pick one silently.
    std::string FileOf(const std::string& resource);
    // The text asset at `resource` as the game loads it, with a problem when there is none.
    std::optional<std::string> LoadText(const std::string& resource, const std::string& file, const std::string& namedBy);
    // The object at the top of a content file, or nullopt with the problem reported.
    std::optional<nlohmann::json> LoadObject(const std::string& resource, const std::string& file,
                                             const std::string& namedBy = "");

    // Why the game cannot read the file behind `resource` though something stands there: a folder in
    // the file's place, a link that leads out of the assets folder, a file it may not open. The file
    // ("Datas/level1.json") and the reason; nullopt when nothing is there at all.
    std::optional<std::pair<std::string, std::string>> WhyUnreadable(const std::string& resource) const;

    // A file's bytes as they are (empty when it cannot be read).
    static std::string ReadFile(const std::filesystem::path& path);
    // A text quoted as JSON; bytes that are not UTF-8 stand as U+FFFD (quoting them strictly would throw).
    static std::string Quote(const std::string& s);

private:
    std::filesystem::path _root;
    std::vector<ContentProblem>& _problems;
    std::set<std::string> reportedAmbiguous;
};

}  // namespace Tools
