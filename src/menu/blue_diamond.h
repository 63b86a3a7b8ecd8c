#pragma once
// On a level button's diamond animation: hides the animation when it ends.
#include "platform/component.h"

class BlueDiamond : public Platform::Component {
public:
    void Hide();
};
