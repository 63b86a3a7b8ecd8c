#pragma once
// A level button of a world card: shows the level's stored state (locked, playable, silver, gold),
// starts the level when clicked, offers an upgrade badge on a silver level (gold bought with hearts),
// and plays the result animation on the level just finished or upgraded. It is also the target of the
// card's fade tweens.
#include <cstdint>

#include "platform/button.h"
#include "platform/component.h"
#include "platform/game_object.h"

class DataManager;
class MainMenuUIManager;

class LevelInfo : public Platform::Component {
public:
    int32_t levelID = 0;
    int32_t worldID = 0;
    Platform::GameObject* blueDiamond = nullptr;   // silver diamond animation, hidden in the scene
    Platform::GameObject* yelloDiamond = nullptr;  // gold diamond animation, hidden in the scene

    void OnEnable() override;
    void Start() override;

    // Reads the stored state, redraws and plays the result animation.
    void UpadteInfo();
    // Makes the level playable.
    void Unlocking();
    void OnClickBtnLevel();
    void OnClickBtnUpgrade();
    // Buys gold for this level (the upgrade panel's buy button).
    void Upgrade();
    // Fade steps and end.
    void AnimationUpdata(float value);
    void AnimationEnd();

    int32_t levelState() const { return state; }

private:
    // Takes the singletons and reads the stored state, once.
    void FirstRead();
    void SetButtonState();
    // The menu controller on "Canvas", found once.
    MainMenuUIManager* FindMenu();
    // The world map's input gate (the pager's controlSwitch).
    bool MapTakesInput();

    int32_t state = 0;
    Platform::Button* button = nullptr;
    Platform::Button* btn_Upgrade = nullptr;
    DataManager* dataManager = nullptr;
    MainMenuUIManager* uIManager = nullptr;
    bool bound = false;  // the two click bindings are made once
    bool read = false;   // the first reading of the stored state has been done
};
