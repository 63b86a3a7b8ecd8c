#pragma once
// The time-out panel: three buttons that close it, two of them granting half a second more on every
// countdown that starts afterwards (one for a heart, one for free). No play opens it; it waits hidden
// in the scene.
#include "platform/button.h"
#include "platform/component.h"

class GameController;

class PanelOverTime : public Platform::Component {
public:
    GameController* gameController = nullptr;
    Platform::Button* btnResurgence = nullptr;
    Platform::Button* btnKanGuangGao = nullptr;
    Platform::Button* btnGiveUp = nullptr;

    void Start() override;

private:
    void OnClickBtnResurgence();
    void OnClickKanGuangGao();
    void OnClickGiveUp();
    // Hides the panel and lets scaled time run again.
    void Close();
};
