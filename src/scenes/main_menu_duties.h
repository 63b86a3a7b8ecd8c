#pragma once
// The hub's start duties until the real menu takes them over: reload the stored world unlock when the
// menu is created; before its first frame, start Firebase's dependency check (its continuation switches
// analytics on and registers push messaging), then initialise the ad facade and request a banner, a
// rewarded video and an interstitial.
#include "platform/component.h"

class MainMenuDuties : public Platform::Component {
public:
    void Awake() override;
    void Start() override;
};
