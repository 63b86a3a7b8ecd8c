#include "menu/page_view.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/toggle.h"

void PageView::Start() {
    rect = GetComponent<Platform::ScrollRect>();
    transform()->localScale = {1.0f, 1.0f, 1.0f};
    // Page p sits where the view's left edge meets the p-th view-wide slot of the content.
    const Platform::RectTransform* own = GetComponent<Platform::RectTransform>();
    const float w = own ? own->rect().width : 0.0f;
    const float W = content ? content->rect().width : 0.0f;
    const Platform::RectTransform* pages = rect && rect->content ? rect->content : content;
    if (pages == nullptr) return;
    const int count = pages->transform()->childCount();
    for (int i = 0; i < count; ++i)
        // Content without a width would give no number at all; its pages all sit at the left end.
        posList.push_back(W > 0.0f ? static_cast<float>(i) * w / W : 0.0f);
}

void PageView::Update() {
    if (isDrag || stopMove || rect == nullptr) return;
    startTime += Platform::Time::deltaTime;
    const float t = startTime * smooting;
    if (t >= 1.0f) {
        rect->SetHorizontalNormalizedPosition(targethorizontal);
        stopMove = true;
        return;
    }
    // Each frame covers a growing share of what is left of the way.
    const float from = rect->horizontalNormalizedPosition();
    rect->SetHorizontalNormalizedPosition(from + (targethorizontal - from) * std::max(t, 0.0f));
}

void PageView::OnBeginDrag(const Platform::PointerEventData&) {
    isDrag = true;
    if (rect) startDragHorizontal = rect->horizontalNormalizedPosition();
}

void PageView::OnEndDrag(const Platform::PointerEventData&) {
    isDrag = false;
    // Without pages (or a view) there is nothing to settle on.
    if (rect == nullptr || posList.empty()) return;
    const float p = rect->horizontalNormalizedPosition();
    float q = p + (p - startDragHorizontal) * sensitivity;
    q = std::max(std::min(q, 1.0f), 0.0f);

    int32_t index = 0;
    float best = std::fabs(posList[0] - q);
    for (size_t i = 1; i < posList.size(); ++i) {
        const float distance = std::fabs(posList[i] - q);
        if (distance < best) {  // a tie keeps the lower page
            best = distance;
            index = static_cast<int32_t>(i);
        }
    }
    SetPageIndex(index);
    GetIndex(index);

    targethorizontal = posList[static_cast<size_t>(index)];
    startTime = 0.0f;
    stopMove = false;
}

void PageView::pageTo(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= posList.size()) return;
    if (rect) rect->SetHorizontalNormalizedPosition(posList[static_cast<size_t>(index)]);
    SetPageIndex(index);
    GetIndex(index);
}

void PageView::GetIndex(int32_t index) {
    if (toggleList == nullptr || index < 0 || index >= toggleList->childCount()) return;
    if (auto* dot = toggleList->GetChild(index)->gameObject()->GetComponent<Platform::Toggle>()) dot->SetIsOn(true);
}

void PageView::SetPageIndex(int32_t index) {
    if (index == currentPageIndex) return;
    currentPageIndex = index;
    if (OnPageChanged) OnPageChanged(index);
}
