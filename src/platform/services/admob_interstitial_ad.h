#pragma once
// Stand-in for an AdMob interstitial: created for a unit id, loaded with a request, shown once
// full-screen, destroyed when done. Loads fare by the simulated fill and latency; a show goes through the
// ad simulation and, when it ends, raises OnAdOpening then OnAdClosed on the SDK thread, whatever the
// viewer did: the format has no failed-to-show event, so a failed playback is closed too and the game
// still hears of the end. A shown interstitial is used up: it reports not loaded from the show on.
#include <atomic>
#include <memory>
#include <string>

#include "platform/services/admob_ad_request.h"
#include "platform/services/admob_event.h"
#include "platform/services/admob_sdk_object.h"

namespace Platform::Services {

class AdMobInterstitialAd : public AdMobSdkObject {
public:
    static std::shared_ptr<AdMobInterstitialAd> Create(const std::string& unitId);
    // The one created last, while it lives.
    static std::shared_ptr<AdMobInterstitialAd> LastCreated();

    void LoadAd(const AdMobAdRequest& request);
    bool IsLoaded() const { return loaded.load() && !destroyed(); }
    void Show();
    void Destroy();

    const std::string& unitId() const { return unit; }

    AdMobEvent<> OnAdLoaded;
    AdMobEvent<std::string> OnAdFailedToLoad;
    AdMobEvent<> OnAdOpening;
    AdMobEvent<> OnAdClosed;
    AdMobEvent<> OnAdLeavingApplication;

    // The viewer taps the interstitial's link and leaves the app for the advertiser.
    void SimulateLeavingApplication();

private:
    explicit AdMobInterstitialAd(const std::string& unitId);

    std::string unit;
    std::atomic<bool> loaded{false};
};

}  // namespace Platform::Services
