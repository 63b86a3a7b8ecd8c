#pragma once
// Turns a horizontal scroll view into a pager that snaps: the player drags freely and, when the drag
// ends, the view glides to the page nearest to where the drag was heading (its travel amplified by
// `sensitivity`); the page dots follow and OnPageChanged reports each new page. It sits on the scroll
// view's object, added after the ScrollRect, so that at a drag's end the view has followed the pointer's
// last movement before the pager reads where it is.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/rect_transform.h"
#include "platform/scroll_rect.h"
#include "platform/transform.h"

class PageView : public Platform::Component {
public:
    std::function<void(int32_t)> OnPageChanged;
    Platform::RectTransform* content = nullptr;  // set in the scene; its width divides page positions
    float smooting = 4.0f;                       // a settle takes 1 / smooting seconds
    float sensitivity = 0.0f;
    Platform::Transform* toggleList = nullptr;   // set in the scene: child p is the dot of page p

    void Start() override;
    void Update() override;
    void OnBeginDrag(const Platform::PointerEventData& data) override;
    void OnEndDrag(const Platform::PointerEventData& data) override;

    // Jumps to a page at once (ignored outside the pages); a settle under way goes on toward its target.
    void pageTo(int32_t index);
    // Turns on the dot of a page.
    void GetIndex(int32_t index);

    int32_t currentPage() const { return currentPageIndex; }
    const std::vector<float>& pages() const { return posList; }
    bool settling() const { return !stopMove; }

private:
    void SetPageIndex(int32_t index);

    Platform::ScrollRect* rect = nullptr;
    float targethorizontal = 0.0f;
    bool isDrag = false;
    std::vector<float> posList;
    int32_t currentPageIndex = -1;
    bool stopMove = true;
    float startTime = 0.0f;
    float startDragHorizontal = 0.0f;
};
