#pragma once
// The native ad view: a panel whose children show an AdMob native advertisement (a large picture, the
// headline, the body, the call to action, the ad-choices logo and the advertiser). The first time it is
// shown it asks the ad facade whether a native advertisement is ready: when one is, the facade hands it
// to BuildAdMobNativeAd; when none is, the panel hides itself at once. It asks when it is shown, not in
// its first frame, because the frame in which a panel is shown is drawn before that panel's first
// frame: an empty box would flash for one frame wherever no advertisement comes (always so with
// Pangolin). Main thread only.
#include <memory>

#include "platform/component.h"
#include "platform/services/admob_native_ad.h"

namespace Script::Game::UI {

class ScriptAdNative : public Platform::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Fills the children from the advertisement and registers each with it; with none, hides the panel.
    void BuildAdMobNativeAd(std::shared_ptr<Platform::Services::UnifiedNativeAd> unifiedNativeAd);

private:
    // Asks the facade, once in the view's life.
    void AskForAdvertisement();

    bool _unifiedNativeAdShow = true;  // set until the view has asked the facade
};

}  // namespace Script::Game::UI
