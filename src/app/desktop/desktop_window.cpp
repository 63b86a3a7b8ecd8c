#include "app/desktop/desktop_window.h"

#include <GLFW/glfw3.h>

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

PlayArea::Point DesktopWindow::ToPlayArea(double cx, double cy) const {
    int ww = 0, wh = 0, fw = 0, fh = 0;
    glfwGetWindowSize(window, &ww, &wh);
    glfwGetFramebufferSize(window, &fw, &fh);
    return PlayArea::Map(cx, cy, ww, wh, fw, fh);
}

void DesktopWindow::Swap() { glfwSwapBuffers(window); }

int DesktopWindow::RefreshRate() {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    return mode && mode->refreshRate > 0 ? mode->refreshRate : 0;
}

}  // namespace App
