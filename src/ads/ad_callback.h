#pragma once
// The callbacks the game hands to the advertising layer: a reward earned, an interstitial ended. They
// are liveness-checked: a callback whose receiver is gone by the time the advertisement ends is
// dropped, never a call into a destroyed component.
#include "platform/callback.h"

namespace Script::AD {

using AdCallback = Platform::Callback<>;

}  // namespace Script::AD
