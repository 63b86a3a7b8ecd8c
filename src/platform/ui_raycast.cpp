/*
 * Turns a screen point into the object that should receive a hit, click or drag. Walk flattens the
 * canvas trees into a bottom-to-top list with clip rectangles, Raycast searches that list
 * backwards, and the click and drag finders climb from the hit through its parents via Handler.
 * The list is rebuilt for each query, so no state is kept between calls.
 */
#include "platform/ui_raycast.h"

#include "platform/box_collider.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/graphic.h"
#include "platform/input.h"
#include "platform/rect_transform.h"
#include "platform/screen.h"
#include "platform/scroll_rect.h"
#include "platform/selectable.h"

namespace Platform {
namespace {

bool Usable(const GameObject* o) { return o->activeInHierarchy() && !o->isDestroyRequested(); }

bool IsTarget(const GameObject* o) {
    for (const auto& c : o->Components()) {
        if (c->isDestroyed()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get())) {
            // A graphic that lets the pointer through doesn't end the search, since another
            // component may still make the object a target.
            if (g->raycastTarget) return true;
        } else if (dynamic_cast<const Selectable*>(c.get()) || dynamic_cast<const ScrollRect*>(c.get()) ||
                   dynamic_cast<const BoxCollider*>(c.get())) {
            return true;
        }
    }
    return false;
}

void Walk(Transform* t, const UIFrame& frame, Rect clip, std::vector<UIRaycast::Entry>& out) {
    GameObject* o = t->gameObject();
    if (!Usable(o)) return;
    // The entry takes the clip before the scroll view narrows it: with an outer clip of x 0..800
    // and a view of 100..300, the scroll object keeps 0..800 and its descendants get 100..300.
    out.push_back({t, frame.ScreenRect(), clip});
    if (const auto* scroll = o->GetComponent<ScrollRect>(); scroll && !scroll->isDestroyed())
        if (const RectTransform* view = scroll->viewRect()) clip = clip.Intersect(view->ScreenRect());
    for (Transform* child : t->Children()) Walk(child, RectTransform::PlaceIn(frame, child), clip, out);
}

template <class Pred>
GameObject* Handler(GameObject* hit, Pred takes) {
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (takes(t->gameObject())) return t->gameObject();
    return nullptr;
}

}  // namespace

std::vector<UIRaycast::Entry> UIRaycast::DrawOrder() {
    std::vector<Entry> out;
    const Rect screen(0.0f, 0.0f, static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    for (Canvas* canvas : Canvas::RootCanvases()) Walk(canvas->transform(), RectTransform::FrameOf(canvas->transform()), screen, out);
    return out;
}

GameObject* UIRaycast::Raycast(glm::vec2 p) {
    const auto order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* o = it->transform->gameObject();
        if (it->screenRect.Contains(p) && it->clip.Contains(p) && IsTarget(o)) return o;
    }
    return nullptr;
}

GameObject* UIRaycast::FindClickTarget(glm::vec2 p) {
    // The hit can be a plain graphic, such as a label inside a button, so the search climbs to the
    // nearest ancestor that takes clicks.
    return Handler(Raycast(p), [](const GameObject* o) {
        for (const auto& c : o->Components())
            if (!c->isDestroyed() && (dynamic_cast<const Selectable*>(c.get()) || dynamic_cast<const BoxCollider*>(c.get())))
                return true;
        return false;
    });
}

GameObject* UIRaycast::FindDragTarget(glm::vec2 p) {
    return Handler(Raycast(p), [](const GameObject* o) {
        const auto* s = o->GetComponent<ScrollRect>();
        return s && !s->isDestroyed();
    });
}

void UIRaycast::InstallDragTargetFinder() { Input::SetDragTargetFinder(&UIRaycast::FindDragTarget); }

}  // namespace Platform
