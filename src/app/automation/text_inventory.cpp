#include "app/automation/text_inventory.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "platform/json.h"

#include "core/data_manager.h"
#include "platform/engine.h"
#include "platform/font.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"
#include "platform/services/admob_native_ad.h"
#include "platform/text.h"
#include "platform/transform.h"
#include "platform/utf16.h"
#include "scenes/dev_tools.h"
#include "scenes/scenes.h"
#include "scenes/start_space_scene.h"

namespace App {
namespace fs = std::filesystem;

namespace {

std::vector<char32_t> CodePoints(const std::string& utf8) {
    const std::u16string units = Platform::ToUtf16(utf8);
    std::vector<char32_t> out;
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            out.push_back(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            out.push_back(u);
        }
    }
    return out;
}

void Labels(const Platform::Transform* t, const std::string& scene, std::vector<GameText>& out) {
    if (auto* label = t->gameObject()->GetComponent<Platform::Text>(); label && !label->text().empty())
        out.push_back({scene + " " + t->Path(), label->text()});
    for (const Platform::Transform* child : t->Children()) Labels(child, scene, out);
}

void Strings(const Platform::Json& value, const std::string& source, std::vector<GameText>& out) {
    if (value.is_string()) {
        out.push_back({source, value.get<std::string>()});
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) Strings(it.value(), source + "." + it.key(), out);
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) Strings(value[i], source + "[" + std::to_string(i) + "]", out);
    }
}

// Every file under `folder` of the assets root with one of the extensions, by name.
std::vector<fs::path> FilesUnder(const std::string& folder, const std::vector<std::string>& extensions) {
    std::vector<fs::path> files;
    std::error_code ec;
    const fs::path root = fs::path(Platform::Resources::Root()) / folder;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) &&
            std::find(extensions.begin(), extensions.end(), it->path().extension().string()) != extensions.end())
            files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string Relative(const fs::path& file) {
    return fs::relative(file, Platform::Resources::Root()).generic_string();
}

}  // namespace

std::vector<char32_t> TextInventory::Missing(const std::string& text, const std::function<bool(char32_t)>& hasGlyph) {
    std::vector<char32_t> missing;
    for (char32_t c : CodePoints(text)) {
        if (c < 0x20 || c == 0x7f) continue;  // line feeds and other controls are never drawn
        if (std::find(missing.begin(), missing.end(), c) == missing.end() && !hasGlyph(c)) missing.push_back(c);
    }
    return missing;
}

std::string TextInventory::Describe(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    std::u16string units;
    if (c >= 0x10000) {
        units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
        units.push_back(static_cast<char16_t>(c));
    }
    return std::string(code) + " " + (c == ' ' ? std::string("(space)") : Platform::ToUtf8(units));
}

std::vector<GameText> TextInventory::Collect(std::vector<std::string>& problems) {
    std::vector<GameText> texts;
    std::string ascii;
    for (char c = 0x20; c < 0x7f; ++c) ascii.push_back(c);
    texts.push_back({"printable ASCII", ascii});

    for (const fs::path& file : FilesUnder("Localization", {".txt", ".json"})) {
        const std::string resource = Relative(file.parent_path() / file.stem());
        if (auto text = Platform::Resources::LoadText(resource)) texts.push_back({Relative(file), *text});
        else problems.push_back(Relative(file) + ": cannot be read");
    }
    for (const fs::path& file : FilesUnder("Datas", {".json", ".txt"})) {
        const std::string resource = Relative(file.parent_path() / file.stem());
        const auto text = Platform::Resources::LoadText(resource);
        if (!text) {
            problems.push_back(Relative(file) + ": cannot be read");
            continue;
        }
        const Platform::Json doc = Platform::Json::parse(*text, nullptr, false);
        if (doc.is_discarded()) texts.push_back({Relative(file), *text});  // not JSON: every character counts
        else Strings(doc, Relative(file), texts);
    }

    const auto ad = Platform::Services::NativeAdContent::Sample();
    for (const std::string* s : {&ad.headline, &ad.body, &ad.callToAction, &ad.advertiser})
        if (!s->empty()) texts.push_back({"native advertisement sample", *s});

    // The scenes as a player sees them, the designer tools included.
    if (Platform::Engine::liveObjectCount() > 0) {
        problems.push_back("scenes: not built, a game is running in this process");
        return texts;
    }
    Scenes::DevTools::SetEnabled(true);
    Scenes::RegisterAll();
    DataManager* data = DataManager::Instance();
    for (const std::string scene : Scenes::kSceneNames) {
        if (scene == "StartSpace") {
            bool playable = Scenes::LevelProblem(data->level).empty();
            for (size_t level = 0; level < data->levelDatas.size() && !playable; ++level)
                if (Scenes::LevelProblem(static_cast<int32_t>(level)).empty()) {
                    data->level = static_cast<int32_t>(level);
                    playable = true;
                }
            if (!playable) {
                problems.push_back("StartSpace: not built, no level has topics to play");
                continue;
            }
        }
        Platform::Engine::Boot(scene);
        if (Platform::SceneManager::HasPendingLoad()) problems.push_back(scene + ": left for another scene at once");
        for (Platform::GameObject* root : Platform::Engine::Roots()) Labels(root->transform(), scene, texts);
    }
    Platform::Engine::Shutdown();
    return texts;
}

int TextInventory::Run(const std::string& fontPath, std::ostream& out, std::ostream& err) {
    std::shared_ptr<Platform::Font> font;
    if (!fontPath.empty()) {
        font = Platform::Font::Load(fontPath, 0);
        if (!font) {
            err << "quizrun texts: " << fontPath << " cannot be used as a font\n";
            return 1;
        }
    }
    std::vector<std::string> problems;
    const std::vector<GameText> texts = Collect(problems);
    int missing = 0;
    for (const GameText& t : texts) {
        if (!font) {
            out << Platform::Json{{"source", t.source}, {"text", t.text}}.dump(-1, ' ', false,
                                                                             Platform::Json::error_handler_t::replace)
                << '\n';
            continue;
        }
        for (char32_t c : Missing(t.text, [&font](char32_t c) { return font->HasGlyph(c); })) {
            const std::u16string units = Platform::ToUtf16(t.text);
            std::string shown = units.size() > 60 ? Platform::ToUtf8(units.substr(0, 60)) + "..." : t.text;
            std::replace(shown.begin(), shown.end(), '\n', ' ');
            err << fontPath << " lacks " << Describe(c) << ", used by " << t.source << ": \"" << shown << "\"\n";
            ++missing;
        }
    }
    for (const std::string& p : problems) err << "quizrun texts: " << p << '\n';
    if (font && missing == 0 && problems.empty())
        out << "quizrun texts: " << fontPath << " has every character of " << texts.size() << " texts\n";
    return missing > 0 || !problems.empty() ? 1 : 0;
}

}  // namespace App
