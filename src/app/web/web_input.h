#pragma once
// The page's touches, mouse and keys, handed to the front-end's input. Taken from emscripten/html5.h,
// whose callbacks answer that they handled the event: that cancels the browser's compatibility mouse
// events after a touch (a tap would count twice) and its scrolling and zooming. The first finger down
// is the pointer; others are ignored until it lifts. Keys are looked up in the front-end's key table;
// the browser's own keys stay the browser's.
#include "app/front_end/front_end_input.h"

namespace App {

class WebCanvas;

class WebInput {
public:
    explicit WebInput(FrontEndInput& input) : input(input) {}

    void Attach(WebCanvas& canvas);

    // The pointer's events, in CSS pixels from the page's corner (what the callbacks call).
    void Press(double clientX, double clientY);
    void Move(double clientX, double clientY);
    void Release(double clientX, double clientY, bool cancelled);
    // Answers whether the key is the game's.
    bool Key(const char* code, bool repeat);

private:
    FrontEndInput& input;
    WebCanvas* canvas = nullptr;
    long touchId = -1;  // the finger that is the pointer, -1 when none
    bool mouseDown = false;

    friend struct WebInputCallbacks;
};

}  // namespace App
