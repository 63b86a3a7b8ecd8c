#pragma once
// What the game asked of the AdMob stand-in, one line per SDK call, in call order ("MobileAds Initialize
// ca-app-pub-...", "RewardedAd#2 LoadAd request#5", "InterstitialAd#1 Destroy"). Tests and bug reports
// read it to see exactly what reached the SDK. Safe from any thread.
#include <string>
#include <vector>

namespace Platform::Services {

class AdMobSdkJournal {
public:
    static void Record(std::string line);

    // The lines recorded since the last Take, oldest first: the latest kRecordLimit of them.
    static std::vector<std::string> Take();
    static std::vector<std::string> Peek();

    static void ResetForTests();
};

}  // namespace Platform::Services
