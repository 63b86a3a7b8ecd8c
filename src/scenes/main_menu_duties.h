#pragma once
// The hub's start duties until the real menu takes them over: reload the stored world unlock when the
// menu is created, and start Firebase's dependency check before its first frame (its continuation
// switches analytics on and registers push messaging).
#include "platform/component.h"

class MainMenuDuties : public Platform::Component {
public:
    void Awake() override;
    void Start() override;
};
