#include "platform/rect_transform.h"

#include <algorithm>
#include <vector>

#include "platform/canvas.h"

namespace Platform {
namespace {

// A flipped axis (negative scale) still gives a rectangle with its minimum first.
Rect Normalised(glm::vec2 a, glm::vec2 b) {
    return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

}  // namespace

UIFrame RectTransform::PlaceIn(const UIFrame& parent, const Transform* child) {
    glm::vec2 aMin{0.0f}, aMax{1.0f}, pivot{0.5f}, sizeDelta{0.0f};
    if (const RectTransform* rt = RectTransform::Of(child)) {
        aMin = rt->anchorMin;
        aMax = rt->anchorMax;
        pivot = rt->pivot;
        sizeDelta = rt->sizeDelta;
    }
    const glm::vec2 parentMin = -parent.pivot * parent.size;
    const glm::vec2 spanMin = parentMin + parent.size * aMin;
    const glm::vec2 spanMax = parentMin + parent.size * aMax;
    const glm::vec2 reference = spanMin + (spanMax - spanMin) * pivot;
    const glm::vec2 pivotInParent = reference + glm::vec2(child->localPosition);

    UIFrame f;
    f.size = spanMax - spanMin + sizeDelta;
    f.pivot = pivot;
    f.origin = parent.ToCanvas(pivotInParent);
    f.scale = parent.scale * glm::vec2(child->localScale);
    f.canvas = parent.canvas;
    return f;
}

namespace {

UIFrame CanvasFrame(Canvas* canvas) {
    UIFrame f;
    f.size = canvas->size();
    f.pivot = {0.5f, 0.5f};
    f.origin = f.size * f.pivot;
    f.scale = {1.0f, 1.0f};
    f.canvas = canvas;
    return f;
}

}  // namespace

Rect UIFrame::CanvasRect() const {
    const Rect local = LocalRect();
    return Normalised(ToCanvas(local.min()), ToCanvas(local.max()));
}

Rect UIFrame::ScreenRect() const {
    const Rect c = CanvasRect();
    return canvas ? canvas->ToScreen(c) : c;
}

glm::vec2 UIFrame::ToScreen(glm::vec2 local) const {
    const glm::vec2 c = ToCanvas(local);
    return canvas ? canvas->ToScreen(c) : c;
}

glm::vec2 UIFrame::ScreenScale() const { return scale * (canvas ? canvas->scaleFactor() : 1.0f); }

RectTransform* RectTransform::Of(const Transform* transform) {
    return transform ? transform->gameObject()->GetComponent<RectTransform>() : nullptr;
}

UIFrame RectTransform::FrameOf(const Transform* transform) {
    if (!transform) return {};
    // The chain up to the root; layout starts at the topmost canvas on it.
    std::vector<const Transform*> chain;
    for (const Transform* t = transform; t; t = t->parent()) chain.push_back(t);
    size_t top = chain.size();
    Canvas* canvas = nullptr;
    for (size_t i = chain.size(); i-- > 0;)
        if (auto* c = chain[i]->gameObject()->GetComponent<Canvas>()) {
            top = i;
            canvas = c;
            break;
        }

    UIFrame frame;
    size_t next;
    if (canvas) {
        frame = CanvasFrame(canvas);
        if (top == 0) return frame;
        next = top - 1;
    } else {
        // Off any canvas: laid out in a reference-sized area whose corner is the origin.
        frame.size = {1080.0f, 1920.0f};
        frame.pivot = {0.0f, 0.0f};
        frame.origin = {0.0f, 0.0f};
        next = chain.size() - 1;
    }
    for (size_t i = next + 1; i-- > 0;) frame = PlaceIn(frame, chain[i]);
    return frame;
}

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(transform()->localPosition); }

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    transform()->localPosition.x = position.x;
    transform()->localPosition.y = position.y;
}

void RectTransform::SetPinned(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

void RectTransform::SetStretched(glm::vec2 marginMin, glm::vec2 marginMax) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = -(marginMin + marginMax);
    // The pivot sits (marginMin - marginMax) * pivot away from the stretched span's reference point.
    SetAnchoredPosition(marginMin * (glm::vec2(1.0f) - pivot) - marginMax * pivot);
}

Rect RectTransform::rect() const { return frame().LocalRect(); }
Rect RectTransform::CanvasRect() const { return frame().CanvasRect(); }
Rect RectTransform::ScreenRect() const { return frame().ScreenRect(); }
UIFrame RectTransform::frame() const { return FrameOf(transform()); }
Canvas* RectTransform::canvas() const { return frame().canvas; }

}  // namespace Platform
