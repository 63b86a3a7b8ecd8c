#include "app/desktop/desktop_window.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>

namespace App {

bool DesktopWindow::Open(int width, int height, bool vsync) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    window = glfwCreateWindow(width, height, "quizrun", nullptr, nullptr);
    if (!window) {
        std::fprintf(stderr, "quizrun: cannot open an OpenGL ES 2.0 window\n");
        return false;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(vsync ? 1 : 0);
    glfwSetWindowSizeLimits(window, 90, 160, GLFW_DONT_CARE, GLFW_DONT_CARE);
    return true;
}

void DesktopWindow::Close() {
    if (window) glfwDestroyWindow(window);
    window = nullptr;
}

bool DesktopWindow::ShouldClose() const { return !window || glfwWindowShouldClose(window); }

bool DesktopWindow::Iconified() const { return window && glfwGetWindowAttrib(window, GLFW_ICONIFIED); }

int DesktopWindow::framebufferWidth() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window, &w, &h);
    return w;
}

int DesktopWindow::framebufferHeight() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window, &w, &h);
    return h;
}

DesktopWindow::PlayArea DesktopWindow::Letterbox(int fw, int fh) { return PlayArea::Letterbox(fw, fh); }

DesktopWindow::PlayArea DesktopWindow::Area() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window, &w, &h);
    return Letterbox(w, h);
}

bool DesktopWindow::ToPlayArea(double cx, double cy, glm::vec2& out) const {
    int ww = 0, wh = 0, fw = 0, fh = 0;
    glfwGetWindowSize(window, &ww, &wh);
    glfwGetFramebufferSize(window, &fw, &fh);
    if (ww <= 0 || wh <= 0) return false;
    // Screen coordinates to framebuffer pixels (the content scale), y flipped, less the letterbox.
    const double sx = static_cast<double>(fw) / ww, sy = static_cast<double>(fh) / wh;
    const PlayArea a = Letterbox(fw, fh);
    const double x = cx * sx - a.x;
    const double y = (static_cast<double>(wh) - cy) * sy - a.y;
    if (x < 0 || y < 0 || x > a.width || y > a.height) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

void DesktopWindow::Swap() { glfwSwapBuffers(window); }

}  // namespace App
