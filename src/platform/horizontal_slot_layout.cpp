#include "platform/horizontal_slot_layout.h"

#include "platform/tween.h"

namespace Platform {

void HorizontalSlotLayout::SetSlots(float firstSlotX, float width, float gap) {
    startX = firstSlotX;
    slotWidth = width;
    spacing = gap;
    Place();
}

void HorizontalSlotLayout::Place() {
    const Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* child = t->GetChild(i);
        // A child on its way is left where it is: its move ends on its slot, and a jump now would show
        // it there for a frame before the move's next step took it back.
        if (Tweens::IsMoving(child)) continue;
        child->localPosition.x = SlotX(i);
    }
}

}  // namespace Platform
