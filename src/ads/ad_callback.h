#pragma once
// The callbacks the game hands to the advertising layer: a reward earned, an interstitial ended, a
// native advertisement to display. They are liveness-checked: a callback whose receiver is gone by the
// time the advertisement ends is dropped, never a call into a destroyed component.
#include <memory>

#include "platform/callback.h"
#include "platform/services/admob_native_ad.h"

namespace Script::AD {

using AdCallback = Platform::Callback<>;

// Receives the held native advertisement, or nullptr when there is none.
using NativeAdCallback = Platform::Callback<std::shared_ptr<Platform::Services::UnifiedNativeAd>>;

}  // namespace Script::AD
