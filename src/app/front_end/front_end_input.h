#pragma once
// What a player does with a window or a page, as the game's input: the pointer (the mouse, the first
// touch) in play-area pixels, y up, and the keys of the key table. A surface turns its own events
// into these calls; everything after that, which press is taken, what a key does where, is decided
// here once for every surface. The pointer goes through the advertisement overlay first (which takes
// what falls on it) and then the engine's pointer device (which decides clicks from the events).
// The pointer is the first press anywhere on the surface: a swipe counts wherever it starts, also on
// the bars around the play area (where a thumb rests on a tall phone), while a press that starts or
// ends off the play area is no click on anything.
#include <glm/vec2.hpp>

#include "app/front_end/front_end_pointer.h"
#include "app/front_end/key_table.h"

namespace App {

class FrontEndInput {
public:
    // `at` in play-area pixels (it may lie outside the play area); `inside`: on the play area.
    void Press(glm::vec2 at, bool inside);
    void Move(glm::vec2 at);
    // `cancelled`: the system took the touch away (no click).
    void Release(glm::vec2 at, bool inside, bool cancelled = false);
    // A key of the table pressed (a held key's repeats are not presses).
    void Key(const KeyTable::Key& key);

    // Before each game frame.
    void BeforeFrame();

    // Escape's work on the map: a click on the close button of the topmost open panel.
    static bool CloseTopPanel();

    // The advertisement overlay, which sees the pointer before the game.
    const AdOverlay& overlay() const { return pointer.overlay(); }

private:
    FrontEndPointer pointer;
    bool pressed = false;     // a press is under way
    bool pressedInside = false;  // it began on the play area
    bool closePanel = false;  // Escape waits for the next frame
};

}  // namespace App
