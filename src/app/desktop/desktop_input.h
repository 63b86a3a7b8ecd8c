#pragma once
// The window's mouse and keys, handed to the front-end's input: the left button and the cursor are
// the pointer, and keys are looked up in the front-end's key table (GLFW's key repeats ignored).
#include "app/front_end/front_end_input.h"

struct GLFWwindow;

namespace App {

class DesktopWindow;

class DesktopInput {
public:
    explicit DesktopInput(FrontEndInput& input) : input(input) {}

    // Installs the window's callbacks (one input per window).
    void Attach(DesktopWindow& window);
    void Detach();

private:
    static void OnCursor(GLFWwindow* w, double x, double y);
    static void OnButton(GLFWwindow* w, int button, int action, int mods);
    static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);

    DesktopWindow* window = nullptr;
    FrontEndInput& input;
};

}  // namespace App
