#pragma once
// The window's mouse and keys as the game's input, through the advertisement overlay (which takes
// what falls on it) and the engine's pointer device (which turns
// presses, moves and releases into the pointer frame by frame and decides clicks from them). Mouse
// drags are the pointer; a press outside the play area is ignored. Arrow keys and WASD swipe, one
// stroke per key press (repeats ignored). Escape closes the topmost open panel of the map and does
// nothing in a level (levels are left from their panels only).
#include "app/overlay/front_end_pointer.h"

struct GLFWwindow;

namespace App {

class DesktopWindow;

class DesktopInput {
public:
    // Installs the window's callbacks (one input per window).
    void Attach(DesktopWindow& window);
    void Detach();

    // Before each game frame.
    void BeforeFrame();

    // Escape's work: a click on the close button of the map's topmost open panel.
    static bool CloseTopPanel();

    // The advertisement overlay, which sees the pointer before the game.
    const AdOverlay& overlay() const { return pointer.overlay(); }

private:
    static void OnCursor(GLFWwindow* w, double x, double y);
    static void OnButton(GLFWwindow* w, int button, int action, int mods);
    static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);

    DesktopWindow* window = nullptr;
    FrontEndPointer pointer;
    bool escape = false;
};

}  // namespace App
