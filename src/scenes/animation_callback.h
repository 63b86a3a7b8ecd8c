#pragma once
// The receiver of animation end events, on the animation's own object. The heart animation ends in
// AddHearCallback, the world card's lock-opening animation in LockCallback. Both scenes carry it and the
// lock's end reaches the menu's cards, so it sits with the scenes, above the level and the menu.
#include "platform/component.h"

class AnimationCallback : public Platform::Component {
public:
    // The heart animation ended: hide it and broadcast HeartPlayFinish.
    void AddHearCallback();
    // The lock-opening animation ended: the closed lock shows again, every card re-reads its lock, and
    // the card three levels up fades its level buttons in.
    void LockCallback();
};
