#pragma once
// The pointer of a drawing front-end (the desktop's mouse, the browser's touches and mouse): each press
// belongs either to the advertisement overlay or to the game, and its moves and its release follow it.
// A press the game holds when a full-screen advertisement starts is let go off the screen at the
// release (no click), so the game never keeps a pointer held behind the advertisement. Key swipes are
// dropped while a full-screen advertisement shows.
#include <glm/vec2.hpp>

#include "app/front_end/overlay/ad_overlay.h"
#include "platform/pointer_device.h"

namespace App {

class FrontEndPointer {
public:
    void Press(glm::vec2 at);
    void Move(glm::vec2 at);
    // `inside` false: released off the play area.
    void Release(glm::vec2 at, bool inside = true);
    void Swipe(glm::vec2 direction);

    // Before each game frame.
    void BeforeFrame() { game.BeforeFrame(); }

    const AdOverlay& overlay() const { return ads; }

private:
    AdOverlay ads;
    Platform::PointerDevice game;
    bool gameHolds = false;  // the game has the current press
};

}  // namespace App
