#include "tools/settings_checker.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/admob_utils.h"
#include "ads/pangolin_utils.h"
#include "platform/resources.h"
#include "tools/asset_folder.h"

namespace Tools {

void SettingsChecker::Check(AssetFolder& folder) {
    std::vector<Script::AD::AdMobUtils::SettingsFile> files = Script::AD::AdMobUtils::SettingsFiles();
    files.push_back({Script::AD::PangolinUtils::SettingsPath(), Script::AD::PangolinUtils::SettingsKeys()});
    for (const auto& [resource, keys] : files) {
        const std::string file = folder.FileOf(resource);
        const auto text = Platform::Resources::LoadText(resource);
        if (!text) {
            if (const auto why = folder.WhyUnreadable(resource))
                folder.Add(why->first, "", "cannot be read: " + why->second + "; the game requests no advertisement from it");
            else
                folder.Add(file, "", "is missing: the game reads its advertisement ids from it");
            continue;
        }
        const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        if (!doc.is_object()) {
            folder.Add(file, "", "is not a JSON object: its advertisement ids stay empty");
            continue;
        }
        for (const std::string& key : keys) {
            const auto it = doc.find(key);
            if (it == doc.end())
                folder.Add(file, "", "has no \"" + key + "\": that id stays empty");
            else if (!it->is_string())
                folder.Add(file, key, "is not a string: that id stays empty");
        }
    }
}

}  // namespace Tools
