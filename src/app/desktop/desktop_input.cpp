#include "app/desktop/desktop_input.h"

#include <GLFW/glfw3.h>

#include "app/desktop/desktop_window.h"
#include "app/front_end/key_table.h"

namespace App {
namespace {

DesktopInput* Of(GLFWwindow* w) { return static_cast<DesktopInput*>(glfwGetWindowUserPointer(w)); }

}  // namespace

void DesktopInput::Attach(DesktopWindow& w) {
    window = &w;
    glfwSetWindowUserPointer(w.handle(), this);
    glfwSetCursorPosCallback(w.handle(), &DesktopInput::OnCursor);
    glfwSetMouseButtonCallback(w.handle(), &DesktopInput::OnButton);
    glfwSetKeyCallback(w.handle(), &DesktopInput::OnKey);
}

void DesktopInput::Detach() {
    if (!window || !window->handle()) return;
    glfwSetCursorPosCallback(window->handle(), nullptr);
    glfwSetMouseButtonCallback(window->handle(), nullptr);
    glfwSetKeyCallback(window->handle(), nullptr);
    glfwSetWindowUserPointer(window->handle(), nullptr);
    window = nullptr;
}

void DesktopInput::OnCursor(GLFWwindow* w, double x, double y) {
    if (DesktopInput* self = Of(w)) self->input.Move(self->window->ToPlayArea(x, y).at);
}

void DesktopInput::OnButton(GLFWwindow* w, int button, int action, int) {
    DesktopInput* self = Of(w);
    if (!self || button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    const PlayArea::Point p = self->window->ToPlayArea(x, y);
    if (action == GLFW_PRESS) self->input.Press(p.at, p.inside);
    if (action == GLFW_RELEASE) self->input.Release(p.at, p.inside);
}

void DesktopInput::OnKey(GLFWwindow* w, int key, int, int action, int) {
    DesktopInput* self = Of(w);
    if (!self || action != GLFW_PRESS) return;  // repeats and releases do nothing
    if (const KeyTable::Key* k = KeyTable::ForGlfwKey(key)) self->input.Key(*k);
}

}  // namespace App
