#pragma once
// Which widget is under a screen point. Widgets are walked in draw order (root canvases by sorting
// order, then parents before children and later siblings on top) and the last one whose rectangle holds
// the point wins. Raycast targets are the active graphics that catch the pointer (raycastTarget) and
// the objects carrying a button, toggle, scroll view or box collider. A scroll view clips its content:
// a point outside its view rectangle hits nothing inside it.
//
// A click goes to the nearest object at or above the hit that takes clicks (a button or toggle, or a
// box collider's object); a drag to the nearest scroll view at or above it. So a panel's background
// over a button keeps the click from it, and a button inside a scroll view passes drags to the view.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/rect.h"

namespace Platform {

class GameObject;
class Transform;

class UIRaycast {
public:
    struct Entry {
        Transform* transform = nullptr;
        Rect screenRect;  // the object's rectangle in screen pixels
        Rect clip;        // the part of the screen where it may draw and be hit
    };
    // Every active object of the root canvases, in draw order (what a renderer draws, bottom first).
    static std::vector<Entry> DrawOrder();

    // The topmost raycast target under the point; nullptr for none.
    static GameObject* Raycast(glm::vec2 screenPoint);
    static GameObject* FindClickTarget(glm::vec2 screenPoint);
    static GameObject* FindDragTarget(glm::vec2 screenPoint);

    // Lets the engine's input raise drag events on scroll views (idempotent).
    static void InstallDragTargetFinder();
};

}  // namespace Platform
