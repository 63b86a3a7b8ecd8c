#include "app/desktop/desktop_input.h"

#include <GLFW/glfw3.h>

#include "app/desktop/desktop_window.h"
#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene_manager.h"
#include "platform/ui_raycast.h"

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
    DesktopInput* self = Of(w);
    glm::vec2 p;
    if (self && self->window->ToPlayArea(x, y, p)) self->pointer.Move(p);
}

void DesktopInput::OnButton(GLFWwindow* w, int button, int action, int) {
    DesktopInput* self = Of(w);
    if (!self || button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    glm::vec2 p(0.0f);
    const bool inside = self->window->ToPlayArea(x, y, p);
    if (action == GLFW_PRESS && inside) self->pointer.Press(p);  // a press outside the play area is ignored
    if (action == GLFW_RELEASE) self->pointer.Release(p, inside);
}

void DesktopInput::OnKey(GLFWwindow* w, int key, int, int action, int) {
    DesktopInput* self = Of(w);
    if (!self || action != GLFW_PRESS) return;  // repeats and releases do nothing
    if (AdOverlay::Blocking()) return;            // nothing plays behind a full-screen advertisement
    switch (key) {
        case GLFW_KEY_UP: case GLFW_KEY_W: self->pointer.Swipe({0, 1}); break;
        case GLFW_KEY_DOWN: case GLFW_KEY_S: self->pointer.Swipe({0, -1}); break;
        case GLFW_KEY_LEFT: case GLFW_KEY_A: self->pointer.Swipe({-1, 0}); break;
        case GLFW_KEY_RIGHT: case GLFW_KEY_D: self->pointer.Swipe({1, 0}); break;
        case GLFW_KEY_ESCAPE: self->escape = true; break;
        default: break;
    }
}

bool DesktopInput::CloseTopPanel() {
    if (Platform::SceneManager::ActiveSceneName() != "MainMenu") return false;
    Platform::GameObject* top = nullptr;
    for (const Platform::UIRaycast::Entry& e : Platform::UIRaycast::DrawOrder()) {
        Platform::GameObject* o = e.transform->gameObject();
        if (o->name != "btnClose") continue;
        const auto* button = o->GetComponent<Platform::Button>();
        if (button && button->IsInteractable()) top = o;
    }
    if (!top) return false;
    Platform::Input::QueueClick(top);
    return true;
}

void DesktopInput::BeforeFrame() {
    if (escape) {
        escape = false;
        CloseTopPanel();
    }
    pointer.BeforeFrame();
}

}  // namespace App
