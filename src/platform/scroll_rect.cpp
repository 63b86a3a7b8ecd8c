#include "platform/scroll_rect.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/ui_raycast.h"

namespace Platform {
namespace {

// Canvas units per local unit of the content's parent, horizontally.
float ParentScaleX(const RectTransform* content) {
    const Transform* parent = content->transform()->parent();
    const float s = parent ? RectTransform::FrameOf(parent).scale.x : 1.0f;
    return s != 0.0f ? s : 1.0f;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    return viewport ? viewport : gameObject()->GetComponent<RectTransform>();
}

void ScrollRect::Awake() { UIRaycast::InstallDragTargetFinder(); }

float ScrollRect::horizontalNormalizedPosition() const {
    const RectTransform* view = viewRect();
    if (!content || !view) return 0.0f;
    const Rect c = content->CanvasRect(), v = view->CanvasRect();
    const float range = c.width - v.width;
    if (range <= 1e-4f) return 0.0f;
    return (v.xMin() - c.xMin()) / range;
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    const RectTransform* view = viewRect();
    if (!content || !view) return;
    value = std::clamp(value, 0.0f, 1.0f);
    const Rect c = content->CanvasRect(), v = view->CanvasRect();
    const float range = std::max(c.width - v.width, 0.0f);
    MoveContent((v.xMin() - value * range) - c.xMin());
}

void ScrollRect::MoveContent(float canvasDx) {
    const RectTransform* view = viewRect();
    if (!content || !view) return;
    const float toLocal = 1.0f / ParentScaleX(content);
    glm::vec2 p = content->anchoredPosition();
    p.x += canvasDx * toLocal;
    content->SetAnchoredPosition(p);
    // Back inside the ends: never a gap at either side of the viewport.
    const Rect c = content->CanvasRect(), v = view->CanvasRect();
    float fix = 0.0f;
    if (c.width <= v.width || c.xMin() > v.xMin()) {
        fix = v.xMin() - c.xMin();
    } else if (c.xMax() < v.xMax()) {
        fix = v.xMax() - c.xMax();
    }
    if (fix != 0.0f) {
        p.x += fix * toLocal;
        content->SetAnchoredPosition(p);
    }
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!content) return;
    dragging = true;
    pointerStartX = data.x;
    contentStartX = content->anchoredPosition().x;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (dragging) Follow(data.x);
}

void ScrollRect::OnEndDrag(const PointerEventData& data) {
    if (dragging) Follow(data.x);
    dragging = false;
}

void ScrollRect::Follow(float pointerX) {
    if (!content || !horizontal) return;
    const Canvas* canvas = content->canvas();
    const float screenToCanvas = canvas ? 1.0f / canvas->scaleFactor() : 1.0f;
    // Where the content would be had it followed the pointer since the drag began.
    const float target = contentStartX + (pointerX - pointerStartX) * screenToCanvas / ParentScaleX(content);
    MoveContent((target - content->anchoredPosition().x) * ParentScaleX(content));
}

}  // namespace Platform
