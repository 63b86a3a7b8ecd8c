#pragma once
// The desktop window: a GLFW window with an OpenGL ES 2.0 context, portrait, whose play area keeps
// 9:16 and is letterboxed when the window takes another shape. The play area is measured in
// framebuffer pixels (sharp on HiDPI screens); cursor positions are turned into it.
#include "app/front_end/play_area.h"

struct GLFWwindow;

namespace App {

class DesktopWindow {
public:
    // False (with a line on stderr) when no window can be opened. `width` x `height` is the play area
    // in screen coordinates.
    bool Open(int width, int height, bool vsync);
    void Close();
    ~DesktopWindow() { Close(); }

    GLFWwindow* handle() const { return window; }
    bool ShouldClose() const;
    bool Iconified() const;

    // The play area in the current framebuffer: the largest 9:16 rectangle, centred.
    PlayArea Area() const { return PlayArea::Letterbox(framebufferWidth(), framebufferHeight()); }
    int framebufferWidth() const;
    int framebufferHeight() const;

    // A cursor position (screen coordinates from the window's top-left corner) in play-area pixels.
    PlayArea::Point ToPlayArea(double cursorX, double cursorY) const;

    void Swap();

    // The primary display's refresh rate in hertz, 0 when the system does not say.
    static int RefreshRate();

private:
    GLFWwindow* window = nullptr;
};

}  // namespace App
