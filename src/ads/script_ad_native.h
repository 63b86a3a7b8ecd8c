#pragma once
// The native ad view: a panel whose children show an AdMob native advertisement (a large picture, the
// headline, the body, the call to action, the ad-choices logo and the advertiser). In its first frame it
// asks the ad facade whether a native advertisement is ready: when one is, the facade hands it to
// BuildAdMobNativeAd; when none is, the panel hides itself. Main thread only.
#include <memory>

#include "platform/component.h"
#include "platform/services/admob_native_ad.h"

namespace Script::Game::UI {

class ScriptAdNative : public Platform::Component {
public:
    void Update() override;
    void OnDisable() override;

    // Fills the children from the advertisement and registers each with it; with none, hides the panel.
    void BuildAdMobNativeAd(std::shared_ptr<Platform::Services::UnifiedNativeAd> unifiedNativeAd);

private:
    bool _unifiedNativeAdShow = true;  // the first frame with the flag set asks the facade
};

}  // namespace Script::Game::UI
