#pragma once
// The driver's `overlay` command in the drawing front-ends: where the advertisement overlay's parts
// are now, so that a test can press them as a player would.
//   {"ok":true,"fullScreen":bool,"kind":"rewarded"|"interstitial","secondsLeft":N,"card":[x,y,w,h],
//    "close":[x,y,w,h],"skip":[x,y,w,h] (once skippable),"banner":[x,y,w,h] (while one shows)}
// Rectangles are screen pixels, y up, as `find` gives them.
#include "app/automation/driver.h"

namespace App {

class OverlayQuery {
public:
    static Json Answer(const Json& command);
};

}  // namespace App
