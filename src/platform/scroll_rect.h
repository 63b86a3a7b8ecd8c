#pragma once
// A horizontal scroll view: a content rectangle that slides inside a viewport. While dragged, the
// content follows the pointer one to one horizontally and stops at both ends (no elasticity, no
// inertia). The drag events reach every component on the scroll view's object, so a pager beside it
// (snapping to pages after the drag) sees them too.
//
// The normalized position is 0 with the content's left edge on the viewport's left edge and 1 with its
// right edge on the viewport's right edge; content no wider than the viewport stays at 0.
#include "platform/component.h"

namespace Platform {

class RectTransform;

class ScrollRect : public Component {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // nullptr: the scroll view's own rectangle
    bool horizontal = true;             // false: drags do not move the content

    float horizontalNormalizedPosition() const;
    // Clamped to 0..1.
    void SetHorizontalNormalizedPosition(float value);

    bool isDragging() const { return dragging; }
    // The rectangle that clips the content (viewport, else the own one).
    RectTransform* viewRect() const;

    void Awake() override;
    void OnDisable() override { dragging = false; }
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

private:
    // Moves the content by `canvasDx` canvas units, then back inside the ends.
    void MoveContent(float canvasDx);
    void Follow(float pointerX);

    bool dragging = false;
    float pointerStartX = 0.0f;
    float contentStartX = 0.0f;
};

}  // namespace Platform
