#pragma once
// The menu's controller, on the object "Canvas": the silver, gold and heart counters, the sound switch,
// the upgrade panel (a silver level bought up to gold with hearts) and the get-heart panel (one heart
// for a watched rewarded advertisement). It freezes the world pager while a panel is open, and every
// time the menu is built it reloads the stored world unlock, starts the Firebase dependency check and
// asks the ad facade for its advertisements.
//
// A panel opens only while the pager takes input (not during a step, the walk to a new world, or while
// the other panel is open), and only the close of an open panel hands input back, so no panel can
// release the pager in the middle of its walk. Every reference may be missing: a scene without a pager
// or without some panel still works.
#include <any>
#include <memory>

#include "platform/button.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/text.h"

class DataManager;
class LevelInfo;
class SlidePage;

class MainMenuUIManager : public Platform::Component {
public:
    // Set in the scene.
    Platform::Text* silverSum = nullptr;
    Platform::Text* goldSum = nullptr;
    Platform::Text* heart = nullptr;  // its first child is the heart animation, hidden in the scene
    Platform::GameObject* panelUpgrade = nullptr;   // children "Txt_Number", "Btn_buy", "Txt_NotEnough"
    Platform::GameObject* panelGetHeart = nullptr;  // child "Txt_None"
    SlidePage* slidePage = nullptr;
    Platform::Button* mute = nullptr;  // shown while the sound is on
    Platform::Button* play = nullptr;  // shown while the sound is off

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Bound to the scene's buttons.
    void ShowPanelGetHear();
    void HidePanelGetHeart();
    void OnClickKanShiPin(Platform::GameObject* obj);
    void HidePanelUpgrade();

    // Called by the level buttons.
    void ShowPanelUpgrade(LevelInfo* levelInfo);
    void UpgradeSucceed();
    void ShowHeartNotEnough();

    // HeartPlayFinish listener: rewrites the three counters.
    void UpadteInfo(std::any data);
    // The rewarded advertisement was watched to its end: one heart.
    void SuccessCallback();
    void Mute();
    void Play();
    void HideHeartNotEnough();

    // The level whose Upgrade the buy button is bound to (nullptr before the first opening).
    LevelInfo* boundLevel() const { return Platform::IsAlive(boundLevelLife) ? _boundLevel : nullptr; }

private:
    DataManager* data();
    // The pager takes input (or there is none): a panel may open.
    bool PagerTakesInput() const;
    // Hands input back to the pager, and shows it again when `showPager`.
    void ReleasePager(bool showPager);
    // Shows the heart animation (the heart label's first child); false when the label has none.
    bool ShowHeartAnimation();
    void ShowSoundButtons();
    void BindBuyButton(LevelInfo* levelInfo);

    DataManager* _dataManager = nullptr;
    LevelInfo* _boundLevel = nullptr;
    std::weak_ptr<const void> boundLevelLife;
};
