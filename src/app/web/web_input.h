#pragma once
// The page's touches, mouse and keys as the game's input, through the advertisement overlay (which
// takes what falls on it) and the engine's pointer device (which
// decides taps from the events themselves: a test's tap delivers its touchstart and touchend within one
// animation frame). Taken from emscripten/html5.h, whose callbacks answer that they handled the event:
// that cancels the browser's compatibility mouse events after a touch (a tap would count twice) and
// its scrolling and zooming. Emscripten's GLFW also reports touches as mouse clicks: its mouse is never
// read. The first finger down is the pointer; others are ignored until it lifts. The arrow keys and
// WASD swipe, one stroke per press (repeats ignored).
#include "app/overlay/front_end_pointer.h"

namespace App {

class WebCanvas;

class WebInput {
public:
    void Attach(WebCanvas& canvas);

    // Before each game frame.
    void BeforeFrame() { pointer.BeforeFrame(); }

    // The pointer's events, in CSS pixels from the page's corner (what the callbacks call).
    void Press(double clientX, double clientY);
    void Move(double clientX, double clientY);
    void Release(double clientX, double clientY, bool cancelled);
    void Key(const char* code, bool repeat, bool& handled);

    // The advertisement overlay, which sees the pointer before the game.
    const AdOverlay& overlay() const { return pointer.overlay(); }

private:
    WebCanvas* canvas = nullptr;
    FrontEndPointer pointer;
    bool down = false;
    long touchId = -1;          // the finger that is the pointer, -1 when none
    bool mouseDown = false;

    friend struct WebInputCallbacks;
};

}  // namespace App
