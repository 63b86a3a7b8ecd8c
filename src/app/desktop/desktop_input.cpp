#include "app/desktop/desktop_input.h"

#include <GLFW/glfw3.h>

#include <glm/geometric.hpp>

#include "app/desktop/desktop_window.h"
#include "platform/box_collider.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/ui_raycast.h"

namespace App {
namespace {

constexpr int kStrokeMoves = 6;          // as the driver's swipe: press, six moves, release
constexpr float kStrokePixels = 100.0f;

DesktopInput* Of(GLFWwindow* w) { return static_cast<DesktopInput*>(glfwGetWindowUserPointer(w)); }

void Nearest3D(Platform::Transform* t, const Platform::Camera::Ray& ray, float& best, Platform::GameObject*& hit) {
    Platform::GameObject* o = t->gameObject();
    if (!o->activeInHierarchy() || o->isDestroyed() || o->GetComponent<Platform::Canvas>()) return;
    if (auto* collider = o->GetComponent<Platform::BoxCollider>(); collider && !collider->isDestroyed()) {
        float d = 0.0f;
        if (collider->IntersectRay(ray.origin, ray.direction, d) && d < best) {
            best = d;
            hit = o;
        }
    }
    for (Platform::Transform* child : t->Children()) Nearest3D(child, ray, best, hit);
}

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
    if (!self || !self->window->ToPlayArea(x, y, p)) return;
    self->events.push_back({Kind::Move, p});
}

void DesktopInput::OnButton(GLFWwindow* w, int button, int action, int) {
    DesktopInput* self = Of(w);
    if (!self || button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    glm::vec2 p;
    const bool inside = self->window->ToPlayArea(x, y, p);
    if (action == GLFW_PRESS) {
        if (inside) self->events.push_back({Kind::Press, p});  // a press outside the play area is ignored
    } else if (action == GLFW_RELEASE) {
        self->events.push_back({Kind::Release, inside ? p : glm::vec2(-1.0f)});
    }
}

void DesktopInput::OnKey(GLFWwindow* w, int key, int, int action, int) {
    DesktopInput* self = Of(w);
    if (!self || action != GLFW_PRESS) return;  // repeats and releases do nothing
    switch (key) {
        case GLFW_KEY_UP: case GLFW_KEY_W: self->keySwipes.push_back({0, 1}); break;
        case GLFW_KEY_DOWN: case GLFW_KEY_S: self->keySwipes.push_back({0, -1}); break;
        case GLFW_KEY_LEFT: case GLFW_KEY_A: self->keySwipes.push_back({-1, 0}); break;
        case GLFW_KEY_RIGHT: case GLFW_KEY_D: self->keySwipes.push_back({1, 0}); break;
        case GLFW_KEY_ESCAPE: self->escape = true; break;
        default: break;
    }
}

Platform::GameObject* DesktopInput::ClickTargetAt(glm::vec2 point) {
    if (Platform::GameObject* widget = Platform::UIRaycast::FindClickTarget(point)) return widget;
    if (Platform::UIRaycast::Raycast(point)) return nullptr;  // a widget that takes no clicks covers the room
    Platform::Camera* camera = Platform::Camera::main();
    if (!camera) return nullptr;
    const Platform::Camera::Ray ray = camera->RayThrough(point);
    float best = 1e30f;
    Platform::GameObject* hit = nullptr;
    for (Platform::GameObject* root : Platform::Engine::Roots()) Nearest3D(root->transform(), ray, best, hit);
    return hit;
}

bool DesktopInput::CloseTopPanel() {
    if (Platform::SceneManager::ActiveSceneName() != "MainMenu") return false;  // a level is left from its panels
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

void DesktopInput::Release(glm::vec2 at) {
    const bool inside = at.x >= 0.0f;
    const glm::vec2 p = inside ? at : last;
    Platform::Input::SetPointer(false, p);
    mouseDown = false;
    if (inside && !pressLife.expired() && pressTarget && glm::length(p - pressAt) < Platform::Input::kDragThreshold &&
        ClickTargetAt(p) == pressTarget)
        Platform::Input::QueueClick(pressTarget);
    pressTarget = nullptr;
    pressLife.reset();
}

void DesktopInput::BeforeFrame() {
    if (escape) {
        escape = false;
        CloseTopPanel();
    }
    // A key's stroke, one step per frame.
    if (strokeFrame >= 0) {
        const glm::vec2 centre(Platform::Screen::width * 0.5f, Platform::Screen::height * 0.5f);
        if (strokeFrame == 0) {
            Platform::Input::SetPointer(true, centre);
        } else if (strokeFrame <= kStrokeMoves) {
            const float t = static_cast<float>(strokeFrame) / kStrokeMoves;
            Platform::Input::SetPointer(true, centre + strokeDir * (kStrokePixels * t));
        } else {
            Platform::Input::SetPointer(false, centre + strokeDir * kStrokePixels);
            strokeFrame = -1;
            return;
        }
        ++strokeFrame;
        return;
    }
    // The mouse: moves up to the next press or release, which takes the frame.
    while (!events.empty()) {
        const Event e = events.front();
        events.pop_front();
        if (e.kind == Kind::Move) {
            last = e.position;
            if (mouseDown) Platform::Input::SetPointer(true, last);
            else Platform::Input::SetPointer(false, last);
            continue;
        }
        if (e.kind == Kind::Press) {
            if (mouseDown) continue;
            mouseDown = true;
            last = pressAt = e.position;
            pressTarget = ClickTargetAt(e.position);
            pressLife = pressTarget ? pressTarget->LifeToken() : std::weak_ptr<const void>();
            Platform::Input::SetPointer(true, e.position);
            return;
        }
        if (!mouseDown) continue;  // the release of a press outside the play area
        Release(e.position);
        return;
    }
    // A key stroke waits for the mouse to be up.
    if (!mouseDown && !keySwipes.empty()) {
        strokeDir = keySwipes.front();
        keySwipes.pop_front();
        strokeFrame = 0;
        BeforeFrame();
    }
}

}  // namespace App
