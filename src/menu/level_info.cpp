#include "menu/level_info.h"

#include <algorithm>
#include <string>

#include "analytics/firebase_event.h"
#include "audio/music_control.h"
#include "core/data_manager.h"
#include "core/saturating.h"
#include "core/static_config.h"
#include "menu/main_menu_ui_manager.h"
#include "menu/slide_page.h"
#include "platform/delayed_calls.h"
#include "platform/image.h"
#include "platform/player_prefs.h"
#include "platform/scene_manager.h"

using Common::LevelState;

namespace {

const char* const kPlainPicture = "Texture/button_lv1";
const char* const kSilverPicture = "Texture/button_lv2";
const char* const kGoldPicture = "Texture/button_lv3";
constexpr double kResultRedrawSeconds = 1.2;  // the diamond plays over the plain picture meanwhile

constexpr int32_t Value(LevelState s) { return static_cast<int32_t>(s); }

void ClickSound() {
    if (MusicControl* music = MusicControl::Instance()) music->OnClickButtonPlaySound();
}

void SetActive(Platform::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// The first reading comes at the first activation rather than at the start step: the pager shows the
// centred card's buttons in its own start step, and a button activated then starts only in the next
// frame, so the menu's first frame would draw it with the scene's locked look.
void LevelInfo::OnEnable() { FirstRead(); }

void LevelInfo::Start() { FirstRead(); }

void LevelInfo::FirstRead() {
    if (read) return;
    read = true;
    dataManager = DataManager::Instance();
    FindMenu();
    UpadteInfo();
}

MainMenuUIManager* LevelInfo::FindMenu() {
    if (!uIManager)
        if (Platform::GameObject* canvas = Platform::GameObject::Find("Canvas"))
            uIManager = canvas->GetComponent<MainMenuUIManager>();
    return uIManager;
}

bool LevelInfo::MapTakesInput() {
    // Without the menu controller or its pager there is no gate to open: the map takes nothing.
    MainMenuUIManager* menu = FindMenu();
    return menu && menu->slidePage && menu->slidePage->controlSwitch;
}

void LevelInfo::UpadteInfo() {
    dataManager = DataManager::Instance();
    const std::string key = Common::StaticConfig::LevelKey(levelID);
    if (Platform::PlayerPrefs::HasKey(key)) {
        state = Platform::PlayerPrefs::GetInt(key);
    } else {
        // A fresh install: only the tutorial level is playable.
        state = levelID == 0 ? Value(LevelState::UNLOCK) : Value(LevelState::LOCK);
        Platform::PlayerPrefs::SetInt(key, state);
    }
    SetButtonState();

    // The level just finished or upgraded shows its diamond over the plain picture, then its new one.
    if (levelID != dataManager->lastLevel || (dataManager->change != 1 && dataManager->change != 2)) return;
    if (auto* image = GetComponent<Platform::Image>()) image->sprite = kPlainPicture;
    Platform::Invoke(this, &LevelInfo::SetButtonState, kResultRedrawSeconds);
    SetActive(dataManager->change == 2 ? yelloDiamond : blueDiamond, true);
    if (MusicControl* music = MusicControl::Instance()) music->ShengJiPlaySound();
}

void LevelInfo::SetButtonState() {
    button = GetComponent<Platform::Button>();
    Platform::Transform* badge = transform()->Find("btn_Upgrade");
    btn_Upgrade = badge ? badge->gameObject()->GetComponent<Platform::Button>() : nullptr;
    if (!bound) {
        bound = true;
        if (button) button->onClick.AddListener(this, &LevelInfo::OnClickBtnLevel);
        if (btn_Upgrade) btn_Upgrade->onClick.AddListener(this, &LevelInfo::OnClickBtnUpgrade);
    }

    Platform::Transform* lockIcon = transform()->Find("img_Lock");
    auto* image = GetComponent<Platform::Image>();
    const auto show = [](Platform::Transform* t, bool active) {
        if (t) t->gameObject()->SetActive(active);
    };
    // A stored state outside the four leaves the button as the scene made it.
    if (state < Value(LevelState::LOCK) || state > Value(LevelState::GOLD)) return;
    if (button) button->interactable = state != Value(LevelState::LOCK);
    show(lockIcon, state == Value(LevelState::LOCK));
    if (state == Value(LevelState::SILVER)) {
        if (image) image->sprite = kSilverPicture;
        show(badge, true);
    } else if (state == Value(LevelState::GOLD)) {
        if (image) image->sprite = kGoldPicture;
        show(badge, false);
    }
}

void LevelInfo::Unlocking() {
    state = Value(LevelState::UNLOCK);
    Platform::PlayerPrefs::SetInt(Common::StaticConfig::LevelKey(levelID), state);
    SetButtonState();
}

void LevelInfo::OnClickBtnLevel() {
    // A step, the new-world walk or a menu panel is under way.
    if (!MapTakesInput()) return;
    if (levelID == 0 && state <= Value(LevelState::UNLOCK))
        Script::FirebaseEvent::FirebaseEvent::GetInstance()->EventTutorialBegin();
    ClickSound();
    DataManager* data = DataManager::Instance();
    data->level = levelID;
    data->world = worldID;
    data->change = 0;
    data->fadeNextScene = true;
    Platform::SceneManager::LoadScene("StartSpace");
}

void LevelInfo::OnClickBtnUpgrade() {
    // Opening the panel mid-step would hide the pager with its step half done.
    if (!MapTakesInput()) return;
    uIManager->ShowPanelUpgrade(this);
    ClickSound();
}

void LevelInfo::Upgrade() {
    DataManager* data = DataManager::Instance();
    // Only a silver level is bought up to gold: any other would count in the gold total without being
    // counted in the silver one, or count twice.
    if (state != Value(LevelState::SILVER)) return;
    if (levelID < 0 || levelID >= static_cast<int32_t>(data->levelDatas.size())) return;
    // Never below 0: an upgrade must not add hearts.
    const int32_t price = std::max<int32_t>(0, data->levelDatas[static_cast<size_t>(levelID)].price);
    if (!data->SubtractHeart(price)) {
        ClickSound();
        if (FindMenu()) uIManager->ShowHeartNotEnough();
        return;
    }
    Common::RaiseSaturating(data->goldSum);
    Platform::PlayerPrefs::SetInt(Common::StaticConfig::LevelKey(levelID), Value(LevelState::GOLD));
    Platform::PlayerPrefs::SetInt(Common::StaticConfig::goldSum, data->goldSum);
    Platform::PlayerPrefs::SetInt(Common::StaticConfig::silverSum, data->silverSum);
    data->lastLevel = levelID;
    data->change = 2;
    data->NextWorldUnlocking();
    UpadteInfo();
    if (FindMenu()) uIManager->UpgradeSucceed();
}

void LevelInfo::AnimationUpdata(float value) {
    if (auto* image = GetComponent<Platform::Image>()) image->color.a = value;
}

void LevelInfo::AnimationEnd() {
    // A diamond still playing as the button fades out would only pause, and play again from its start
    // the next time the card comes to the centre.
    SetActive(blueDiamond, false);
    SetActive(yelloDiamond, false);
    gameObject()->SetActive(false);
}
