#pragma once
// The desktop window: a GLFW window with an OpenGL ES 2.0 context, portrait, whose play area keeps
// 9:16 and is letterboxed when the window takes another shape. The play area is measured in
// framebuffer pixels (sharp on HiDPI screens); cursor positions are turned into it.
#include <glm/vec2.hpp>

#include "app/play_area.h"

struct GLFWwindow;

namespace App {

class DesktopWindow {
public:
    using PlayArea = App::PlayArea;

    // False (with a line on stderr) when no window can be opened. `width` x `height` is the play area
    // in screen coordinates.
    bool Open(int width, int height, bool vsync);
    void Close();
    ~DesktopWindow() { Close(); }

    GLFWwindow* handle() const { return window; }
    bool ShouldClose() const;
    bool Iconified() const;

    // The play area in the current framebuffer: the largest 9:16 rectangle, centred.
    PlayArea Area() const;
    static PlayArea Letterbox(int framebufferWidth, int framebufferHeight);
    int framebufferWidth() const;
    int framebufferHeight() const;

    // A cursor position (screen coordinates, y down) in play-area pixels, y up; false outside it.
    bool ToPlayArea(double cursorX, double cursorY, glm::vec2& out) const;

    void Swap();

private:
    GLFWwindow* window = nullptr;
};

}  // namespace App
