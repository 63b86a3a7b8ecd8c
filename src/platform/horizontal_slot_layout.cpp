#include "platform/horizontal_slot_layout.h"

namespace Platform {

void HorizontalSlotLayout::SetSlots(float firstSlotX, float width, float gap) {
    startX = firstSlotX;
    slotWidth = width;
    spacing = gap;
    Place();
}

void HorizontalSlotLayout::Place() {
    const Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->localPosition.x = SlotX(i);
}

}  // namespace Platform
