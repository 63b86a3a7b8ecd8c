#pragma once
// Stand-in for an AdMob rewarded ad: created for a unit id, loaded with a request, then shown once
// full-screen. Loads fare by the simulated fill and latency; a show goes through the ad simulation and,
// when it ends, raises on the SDK thread what the simulated viewer did:
//   watch:        OnAdOpening, OnUserEarnedReward, OnAdClosed
//   close, skip:  OnAdOpening, OnAdClosed (a rewarded ad cannot be skipped)
//   fail:         OnAdFailedToShow
// A shown ad is used up: it reports not loaded from the show on.
#include <atomic>
#include <memory>
#include <string>

#include "platform/services/admob_ad_request.h"
#include "platform/services/admob_event.h"
#include "platform/services/admob_sdk_object.h"

namespace Platform::Services {

// What the viewer earned.
struct AdMobReward {
    std::string type = "coins";
    double amount = 1.0;
};

class AdMobRewardedAd : public AdMobSdkObject {
public:
    static std::shared_ptr<AdMobRewardedAd> Create(const std::string& unitId);
    // The one created last, while it lives.
    static std::shared_ptr<AdMobRewardedAd> LastCreated();

    void LoadAd(const AdMobAdRequest& request);
    bool IsLoaded() const { return loaded.load(); }
    void Show();

    const std::string& unitId() const { return unit; }

    AdMobEvent<> OnAdLoaded;
    AdMobEvent<std::string> OnAdFailedToLoad;
    AdMobEvent<> OnAdOpening;
    AdMobEvent<std::string> OnAdFailedToShow;
    AdMobEvent<AdMobReward> OnUserEarnedReward;
    AdMobEvent<> OnAdClosed;

private:
    explicit AdMobRewardedAd(const std::string& unitId);

    std::string unit;
    std::atomic<bool> loaded{false};
};

}  // namespace Platform::Services
