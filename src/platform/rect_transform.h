#pragma once
// The rectangle of a user-interface object inside its parent's rectangle, in canvas units (y up).
//
// Anchors are fractions of the parent's rectangle (anchorMin = anchorMax pins a point, different values
// stretch); sizeDelta is what the rectangle adds to the anchors' span; the pivot is the fraction of the
// own rectangle that the anchored position places. The anchored position is the Transform's local
// position (x, y): the offset of the pivot from the anchor reference point (the point of the anchors'
// span given by the pivot). Tweens, layouts and the game's position writes therefore move widgets like
// any object, and a stretched widget keeps its margins when the screen changes shape.
//
// The Transform's local scale (x, y) scales the rectangle about its pivot, and its children with it;
// rotation is not applied to user-interface rectangles. An object under a canvas without a
// RectTransform fills its parent (stretched anchors, no size delta, centred pivot).
#include <glm/vec2.hpp>

#include "platform/component.h"
#include "platform/rect.h"

namespace Platform {

class Canvas;

// How a user-interface object's local space maps onto its canvas: canvas = origin + scale * local, where
// local (0, 0) is the object's pivot.
struct UIFrame {
    glm::vec2 origin{0.0f};
    glm::vec2 scale{1.0f};
    glm::vec2 size{0.0f};   // the rectangle's size in local units
    glm::vec2 pivot{0.5f};
    Canvas* canvas = nullptr;  // the root canvas; nullptr when the object is on none

    // The rectangle in local units, relative to the pivot.
    Rect LocalRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    glm::vec2 ToCanvas(glm::vec2 local) const { return origin + scale * local; }
    Rect CanvasRect() const;
    Rect ScreenRect() const;
    glm::vec2 ToScreen(glm::vec2 local) const;
    // Canvas units per screen pixel folded in: screen pixels per local unit.
    glm::vec2 ScreenScale() const;
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);

    // Anchors at one point of the parent, a fixed size, the pivot placed `position` away from that point.
    void SetPinned(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0.0f, 0.0f});
    // Fills the parent, less the given margins (left, bottom) and (right, top).
    void SetStretched(glm::vec2 marginMin = {0.0f, 0.0f}, glm::vec2 marginMax = {0.0f, 0.0f});

    // The rectangle in the object's own units, relative to its pivot.
    Rect rect() const;
    Rect CanvasRect() const;
    Rect ScreenRect() const;
    UIFrame frame() const;
    Canvas* canvas() const;

    // The frame of any object, with or without a RectTransform (the laying-out walk the renderer and the
    // hit test share).
    static UIFrame FrameOf(const Transform* transform);
    // The frame of `child` laid out in its parent's frame (walks down a tree one level at a time).
    static UIFrame PlaceIn(const UIFrame& parent, const Transform* child);
    // The RectTransform of an object, nullptr for none.
    static RectTransform* Of(const Transform* transform);
};

}  // namespace Platform
