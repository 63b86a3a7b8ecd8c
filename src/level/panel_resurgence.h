#pragma once
// The continue panel, shown once the revived runner is back in the centre with the game frozen. Its
// button (wired by the scene to OnClickBtnResurgence; the component adds no listener itself) resumes
// the countdown and the swipe input.
#include "platform/button.h"
#include "platform/component.h"

class GameController;

class PanelResurgence : public Platform::Component {
public:
    Platform::Button* btnResurgence = nullptr;
    GameController* gameController = nullptr;

    void OnClickBtnResurgence();
};
