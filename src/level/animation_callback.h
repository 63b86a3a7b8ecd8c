#pragma once
// The receiver of animation end events, on the animation's own object. The heart animation ends in
// AddHearCallback. (The world card's lock-open end comes with the world map.)
#include "platform/component.h"

class AnimationCallback : public Platform::Component {
public:
    // The heart animation ended: hide it and broadcast HeartPlayFinish.
    void AddHearCallback();
};
