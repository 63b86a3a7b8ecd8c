#include "platform/pointer_device.h"

#include <glm/geometric.hpp>

#include "platform/box_collider.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/ui_raycast.h"

namespace Platform {
namespace {

void Nearest3D(Transform* t, const Camera::Ray& ray, float& best, GameObject*& hit) {
    GameObject* o = t->gameObject();
    if (!o->activeInHierarchy() || o->isDestroyRequested() || o->GetComponent<Canvas>()) return;
    if (auto* collider = o->GetComponent<BoxCollider>(); collider && !collider->isDestroyed()) {
        float d = 0.0f;
        if (collider->IntersectRay(ray.origin, ray.direction, d) && d < best) {
            best = d;
            hit = o;
        }
    }
    for (Transform* child : t->Children()) Nearest3D(child, ray, best, hit);
}

}  // namespace

GameObject* PointerDevice::ClickTargetAt(glm::vec2 point) {
    if (GameObject* widget = UIRaycast::FindClickTarget(point)) return widget;
    if (UIRaycast::Raycast(point)) return nullptr;
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    const Camera::Ray ray = camera->RayThrough(point);
    float best = 1e30f;
    GameObject* hit = nullptr;
    for (GameObject* root : Engine::Roots()) Nearest3D(root->transform(), ray, best, hit);
    return hit;
}

void PointerDevice::Press(glm::vec2 p) { events.push_back({Kind::Press, p}); }
void PointerDevice::Move(glm::vec2 p) { events.push_back({Kind::Move, p}); }
void PointerDevice::Release(glm::vec2 p, bool inside) {
    events.push_back({inside ? Kind::Release : Kind::ReleaseOutside, p});
}
void PointerDevice::Swipe(glm::vec2 direction) {
    if (glm::length(direction) > 0.0f) swipes.push_back(glm::normalize(direction));
}

void PointerDevice::Released(glm::vec2 at, bool inside) {
    const glm::vec2 p = inside ? at : last;
    Input::SetPointer(false, p);
    shown = p;
    down = false;
    if (inside && pressTarget && !pressLife.expired() && !travelled && glm::length(p - pressAt) < Input::kDragThreshold &&
        ClickTargetAt(p) == pressTarget)
        Input::QueueClick(pressTarget);
    pressTarget = nullptr;
    pressLife.reset();
}

void PointerDevice::BeforeFrame() {
    if (strokeFrame >= 0) {
        const glm::vec2 centre(static_cast<float>(Screen::width) * 0.5f, static_cast<float>(Screen::height) * 0.5f);
        if (strokeFrame == 0) {
            Input::SetPointer(true, centre);
        } else if (strokeFrame <= kStrokeMoves) {
            const float t = static_cast<float>(strokeFrame) / kStrokeMoves;
            Input::SetPointer(true, centre + strokeDir * (kStrokePixels * t));
        } else {
            Input::SetPointer(false, centre + strokeDir * kStrokePixels);
            strokeFrame = -1;
            return;
        }
        ++strokeFrame;
        return;
    }
    // Moves up to the next press or release, which takes the frame.
    while (!events.empty()) {
        const Event e = events.front();
        events.pop_front();
        switch (e.kind) {
            case Kind::Move:
                last = e.position;
                if (down && glm::length(last - pressAt) >= Input::kDragThreshold) travelled = true;
                Input::SetPointer(down, last);
                continue;
            case Kind::Press:
                if (down) continue;
                down = true;
                last = pressAt = shown = e.position;
                travelled = false;
                pressTarget = ClickTargetAt(e.position);
                pressLife = pressTarget ? pressTarget->LifeToken() : std::weak_ptr<const void>();
                Input::SetPointer(true, e.position);
                return;
            case Kind::Release:
            case Kind::ReleaseOutside:
                if (!down) continue;
                if (last != shown) {
                    // Moves came since the last frame: this frame holds there, the next releases.
                    events.push_front(e);
                    shown = last;
                    return;
                }
                Released(e.position, e.kind == Kind::Release);
                return;
        }
    }
    if (down) shown = last;
    if (!down && !swipes.empty()) {
        strokeDir = swipes.front();
        swipes.pop_front();
        strokeFrame = 0;
        BeforeFrame();
    }
}

}  // namespace Platform
