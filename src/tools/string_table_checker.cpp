#include "tools/string_table_checker.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "localization/string_table.h"
#include "platform/resources.h"
#include "tools/asset_folder.h"

namespace fs = std::filesystem;

namespace Tools {
namespace {

// One table's lines: what the game would read differently from what its author meant.
std::set<std::string> CheckTable(AssetFolder& folder, const std::string& name) {
    const std::string resource = "Localization/" + name;
    const std::string file = folder.FileOf(resource);
    std::set<std::string> keys;
    const auto text = Platform::Resources::LoadText(resource);
    if (!text) {
        folder.Add(file, "", "cannot be read as a text asset");
        return keys;
    }
    if (text->empty()) {
        folder.Add(file, "", "is empty");
        return keys;
    }
    std::map<std::string, size_t> firstLine;
    const auto lines = StringTable::Lines(*text);
    for (const StringTable::Line& line : lines) {
        const std::string entry = "line " + std::to_string(line.number);
        const bool last = line.number == lines.size();
        if (line.whole.empty()) {
            folder.Add(file, entry, last ? "is empty: the file ends with a line feed" : "is empty");
            continue;
        }
        if (!line.hasSeparator) {
            folder.Add(file, entry, "has no \"=\" between key and text");
            continue;
        }
        const std::string key(line.key);
        if (line.whole.back() == '\r') folder.Add(file, entry, "ends with a carriage return, which would become part of the text");
        if (const auto seen = firstLine.find(key); seen != firstLine.end())
            folder.Add(file, entry, "repeats key " + AssetFolder::Quote(key) + " of line " + std::to_string(seen->second));
        else
            firstLine[key] = line.number;
        keys.insert(key);
    }
    return keys;
}

}  // namespace

const std::vector<std::string>& StringTableChecker::GameTables() {
    static const std::vector<std::string> tables = {"ChineseSimplified", "English"};
    return tables;
}

std::map<std::string, std::string> StringTableChecker::ShownTexts(const std::string& name) {
    std::map<std::string, std::string> shown;
    const auto text = Platform::Resources::LoadText("Localization/" + name);
    if (!text) return shown;
    for (auto& [key, value] : StringTable::Texts(*text)) shown[key] = StringTable::Shown(value);
    return shown;
}

// A key the game cannot find leaves its label in the scene's fallback text.
void StringTableChecker::Check(AssetFolder& folder, const std::vector<LabelKey>& labelKeys,
                               const std::vector<CheckedWorld>& worlds) {
    std::error_code ec;
    const fs::path tables = folder.root() / "Localization";
    std::vector<std::string> names;
    if (fs::is_directory(tables, ec))
        for (const auto& item : fs::directory_iterator(tables, ec))
            if (item.path().extension() == ".txt") names.push_back(item.path().stem().string());
    std::sort(names.begin(), names.end());

    std::map<std::string, std::set<std::string>> keysOf;
    for (const auto& name : names) keysOf[name] = CheckTable(folder, name);
    for (const std::string& table : GameTables()) {
        if (!keysOf.count(table)) {
            folder.Add("Localization/" + table, "", "is missing: the game loads this table");
            continue;
        }
        const std::string file = folder.FileOf("Localization/" + table);
        const std::set<std::string>& keys = keysOf[table];
        // One problem per missing key, saying who else has it and which label falls back for it.
        std::vector<std::string> missing;
        std::map<std::string, std::string> otherOf;
        for (const std::string& other : GameTables()) {
            if (other == table || !keysOf.count(other)) continue;
            for (const auto& key : keysOf[other])
                if (!keys.count(key) && !otherOf.count(key)) {
                    missing.push_back(key);
                    otherOf[key] = other;
                }
        }
        std::map<std::string, std::vector<const LabelKey*>> labelsOf;
        for (const LabelKey& label : labelKeys) {
            if (keys.count(label.key)) continue;
            auto& labels = labelsOf[label.key];
            if (labels.empty() && !otherOf.count(label.key)) missing.push_back(label.key);
            labels.push_back(&label);
        }
        // Every world's title, whether or not a built scene asked for it.
        std::map<std::string, size_t> worldOf;
        for (const CheckedWorld& w : worlds) {
            const std::string key = "menu.world.name" + std::to_string(w.number);
            if (keys.count(key)) continue;
            if (!otherOf.count(key) && !labelsOf.count(key)) missing.push_back(key);
            worldOf[key] = w.number;
        }
        for (const std::string& key : missing) {
            std::string reason = "has no key " + AssetFolder::Quote(key);
            if (otherOf.count(key)) reason += " (Localization/" + otherOf[key] + ".txt has it)";
            if (const auto it = labelsOf.find(key); it != labelsOf.end()) {
                const auto& labels = it->second;
                const size_t more = labels.size() - 1;
                reason += ", so the label " + labels.front()->path + " of scene " + labels.front()->scene;
                if (more > 0) reason += " (and " + std::to_string(more) + (more == 1 ? " more label)" : " more labels)");
                reason += " shows its fallback text";
            } else if (const auto world = worldOf.find(key); world != worldOf.end()) {
                reason += ", the title of world " + std::to_string(world->second);
            }
            folder.Add(file, "", reason);
        }
    }
}


}  // namespace Tools
