#include "menu/page_view.h"

// Stub: the implementation lands with the page view.
void PageView::Start() {}
void PageView::Update() {}
void PageView::OnBeginDrag(const Platform::PointerEventData&) {}
void PageView::OnEndDrag(const Platform::PointerEventData&) {}
void PageView::pageTo(int32_t) {}
void PageView::GetIndex(int32_t) {}
void PageView::SetPageIndex(int32_t) {}
