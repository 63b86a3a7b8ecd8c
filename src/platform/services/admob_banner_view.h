#pragma once
// Stand-in for an AdMob banner view: created for a unit id, a size and a screen position, it shows
// nothing until it is loaded with a request. Load results come after the simulated latency, by the
// simulated fill ("No fill" when there is none); the events are raised on the SDK thread.
#include <atomic>
#include <memory>
#include <string>

#include "platform/services/admob_ad_request.h"
#include "platform/services/admob_event.h"
#include "platform/services/admob_sdk_object.h"

namespace Platform::Services {

// Where the SDK places a banner on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

const char* AdPositionName(AdPosition position);

// A banner size in density-independent pixels.
struct AdMobAdSize {
    int width = 0;
    int height = 0;

    // The anchored adaptive banner for the current orientation at `width`: as wide as asked, and about
    // 15 % as tall, between 50 and 90.
    static AdMobAdSize AnchoredAdaptive(int width);

    friend bool operator==(const AdMobAdSize&, const AdMobAdSize&) = default;
};

class AdMobBannerView : public AdMobSdkObject {
public:
    static std::shared_ptr<AdMobBannerView> Create(const std::string& unitId, AdMobAdSize size, AdPosition position);
    // The one created last, while it lives.
    static std::shared_ptr<AdMobBannerView> LastCreated();

    void LoadAd(const AdMobAdRequest& request);
    void Destroy();

    // On screen from its first filled load until it is destroyed.
    bool onScreen() const { return loaded.load() && !destroyed(); }

    // The banner's size in physical pixels.
    float GetHeightInPixels() const;
    float GetWidthInPixels() const;

    const std::string& unitId() const { return unit; }
    AdMobAdSize size() const { return adSize; }
    AdPosition position() const { return place; }

    AdMobEvent<> OnAdLoaded;
    AdMobEvent<std::string> OnAdFailedToLoad;  // the network's message
    AdMobEvent<> OnAdOpening;
    AdMobEvent<> OnAdClosed;
    AdMobEvent<> OnAdLeavingApplication;

    // The viewer taps the banner: it opens, the app is left for the advertiser, and the viewer comes back.
    void SimulateTap();

private:
    AdMobBannerView(const std::string& unitId, AdMobAdSize size, AdPosition position);

    std::string unit;
    AdMobAdSize adSize;
    AdPosition place;
    std::atomic<bool> loaded{false};
};

}  // namespace Platform::Services
