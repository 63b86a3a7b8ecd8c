#pragma once
// The game-over panel: after a failure with a revive on offer, a revive for one heart, a revive for a
// watched rewarded advertisement, and a give-up button; after 5 seconds of scaled time without a choice
// it gives way to the wait panel. The countdown stands still while the game is frozen (the heart
// animation).
//
// Once a heart has been spent on a revive, the panel's buttons take no further click until the panel
// hides: a second tap would spend a second heart, and a give-up or advertisement tap during the heart
// animation would hide the heart counter mid-animation and leave the clock frozen. Likewise from the tap
// that shows a rewarded advertisement until the end of the first game frame after it (where its reward
// arrives), the countdown stands still and the heart and give-up buttons take no click; an advertisement
// that ended without a reward then leaves the offer as it stood.
#include <any>
#include <cstdint>

#include "platform/button.h"
#include "platform/component.h"

class GameUIManager;
class PlayerController;

class PanelGameOver : public Platform::Component {
public:
    // Set in the scene.
    PlayerController* playerController = nullptr;
    GameUIManager* gameUIManager = nullptr;  // its panelWait is shown on give-up and on expiry
    Platform::Button* btnResurgence = nullptr;   // revive for one heart
    Platform::Button* btnKanGuangGao = nullptr;  // revive for a rewarded advertisement
    Platform::Button* btnClose = nullptr;        // give up
    float time = 5.0f;  // the panel's own countdown, seconds

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // Give up: the wait panel.
    void OnClickClose();
    // CloseHeartPanel listener while shown: the heart animation ended, the runner revives.
    void Resurgence(std::any data);
    // The rewarded advertisement earned its reward.
    void SuccessCallback();

    // True from a spent heart until the panel hides.
    bool heartReviveBegun() const { return heartRevive; }

private:
    void OnClickBtnResurgence();
    void OnClickKanGuangGao();
    // Hides the panel and revives the runner.
    void Revive();
    void SetButtonsInteractable(bool on);

    bool AdHolding() const;

    bool heartRevive = false;
    int64_t adHoldUntilFrame = -1;  // the last frame of an advertisement revive's hold
};
