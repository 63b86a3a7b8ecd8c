#pragma once
// The level's head-up display: the topic line, the per-topic countdown bar and its time-out rule, the
// success panel (with the one-time tutorial reward), the choice of failure panel, the world-unlock
// notices, the tutorial hint that freezes the first play of level 0, and the ways out of the level (to
// the menu, through an interstitial when one is loaded, a replay, or on to the world's next level).
//
// Its UpdateLevel listener must be registered before GameController's, so that at the level end it
// reads the tutorial's stored state before the result is recorded: the scene creates it first.
#include <any>
#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/text.h"

class DataManager;
class GameController;
class LevelFeedback;

class GameUIManager : public Platform::Component {
public:
    // Set in the scene.
    Platform::Text* txtTopic = nullptr;           // the topic line
    Platform::Image* imgCountdown = nullptr;      // the countdown bar (fill and tint)
    Platform::GameObject* panelGameOver = nullptr;  // carries PanelGameOver
    GameController* gameController = nullptr;
    Platform::Text* Txt_Numerator = nullptr;      // topics still open, with the game-over panel
    Platform::GameObject* panelSucceed = nullptr; // children "img_Yeall", "img_Blue", "img_YeallOne"
    Platform::GameObject* panelWait = nullptr;    // failure without a revive offer
    Platform::GameObject* panelResurgence = nullptr;  // carries PanelResurgence
    Platform::GameObject* panelTiShi = nullptr;   // tutorial hint; its first child carries a button
    Platform::GameObject* txtUnlock = nullptr;    // world-unlock notice; its parent holds "btn_OK"
    Platform::GameObject* txtUnlockblue = nullptr;  // second notice, with its own sibling "btn_OK"
    Platform::GameObject* btnNext = nullptr;      // on the success panel: the world's next level
    LevelFeedback* feedback = nullptr;            // a time-out's flash, shake and stamp; a win's vibration

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Event listeners (payloads ignored).
    void UpdateWorldLock(std::any data);
    void UpdateLevel(std::any data);
    void GameOver(std::any data);
    void ShowPanelResurgence(std::any data);

    // Button operations (scene wiring), and the interstitial's end callback.
    void ReturnMainMenu();
    void ReturnMainMenuClose();
    void SuccessCallback();
    void OnClickAgain();
    // The next level of this world, started as a replay starts this one.
    void OnClickNext();
    void OnCloseTiShi();

    // The current topic's full countdown and what is left of it, for the driver and tests.
    float countdownTime() const { return time; }
    float countdownLeft() const { return timeTemp; }

private:
    // Topic line and a full countdown for the current topic.
    void ShowTopic();
    // Success panel, tutorial reward.
    void LevelEnd();
    // Loads `scene`, which fades in: the player's own way out of the level.
    void Leave(const std::string& scene);
    // The level that "Next" starts: the one after this, when it is in the same world; -1 for none.
    int32_t NextLevel() const;

    float time = 1.0f;
    float timeTemp = 0.0f;
    DataManager* dataManager = nullptr;
};
