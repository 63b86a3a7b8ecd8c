#pragma once
// Places the children of its object in equally spaced horizontal slots by sibling index: child i's
// local x becomes startX + i * (slotWidth + spacing); y and z are left as they are. It places them when
// it wakes and whenever the children are added, removed or reordered, never in between, so a tween that
// moves a child is not fought: the pager slides its cards with tweens and then reorders them, and the
// reorder puts every card on the slot of its new index. A child that a running move tween drives is left
// where it is when the order changes (the tween is to end on that very slot), so it never jumps.
#include "platform/component.h"

namespace Platform {

class HorizontalSlotLayout : public Component {
public:
    float startX = 0.0f;  // local x of slot 0
    float slotWidth = 0.0f;
    float spacing = 0.0f;

    float SlotX(int index) const { return startX + static_cast<float>(index) * (slotWidth + spacing); }
    // Sets the slots and places the children on them.
    void SetSlots(float firstSlotX, float width, float gap);
    void Place();

    void Awake() override { Place(); }
    void OnTransformChildrenChanged() override { Place(); }
};

}  // namespace Platform
