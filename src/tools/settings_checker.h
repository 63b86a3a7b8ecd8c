#pragma once
// The advertisement networks' settings files (Settings/AdMob, Settings/AdMobTest, Settings/Pangolin):
// each must be there and be a JSON object holding every key its network's reader asks for, as a
// string. Without them the game still runs, but requests no advertisement.
namespace Tools {

class AssetFolder;

class SettingsChecker {
public:
    static void Check(AssetFolder& folder);
};

}  // namespace Tools
