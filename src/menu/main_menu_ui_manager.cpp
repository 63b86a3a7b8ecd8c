#include "menu/main_menu_ui_manager.h"

#include <string>

#include "ads/ad_manager.h"
#include "analytics/firebase_check.h"
#include "analytics/firebase_event.h"
#include "audio/music_control.h"
#include "core/data_manager.h"
#include "core/event_center.h"
#include "core/static_config.h"
#include "menu/level_info.h"
#include "menu/slide_page.h"
#include "platform/delayed_calls.h"
#include "platform/log.h"
#include "platform/player_prefs.h"
#include "platform/time.h"

using Script::AD::AdCallback;
using Script::AD::AdManager;
using Script::FirebaseEvent::FirebaseEvent;
using Utils::Event::EventCallback;
using Utils::Event::EventCenter;
using Utils::Event::EventTypeGame;

namespace {

Platform::GameObject* Child(Platform::GameObject* parent, const char* name) {
    if (parent == nullptr) return nullptr;
    Platform::Transform* child = parent->transform()->Find(name);
    return child ? child->gameObject() : nullptr;
}

template <class T>
T* ChildComponent(Platform::GameObject* parent, const char* name) {
    Platform::GameObject* child = Child(parent, name);
    return child ? child->GetComponent<T>() : nullptr;
}

void Show(Platform::GameObject* object, bool show) {
    if (object != nullptr) object->SetActive(show);
}

void WriteCount(Platform::Text* label, int32_t value) {
    if (label != nullptr) label->SetText(std::to_string(value));
}

void PlayClick() {
    if (auto* music = MusicControl::Instance()) music->OnClickButtonPlaySound();
}

// A panel that the scene left out counts as open, so its close still hands input back.
bool IsOpen(const Platform::GameObject* panel) { return panel == nullptr || panel->activeSelf(); }

}  // namespace

DataManager* MainMenuUIManager::data() {
    if (_dataManager == nullptr) _dataManager = DataManager::Instance();
    return _dataManager;
}

void MainMenuUIManager::Awake() {
    _dataManager = DataManager::Instance();
    // The map always runs: a level left while frozen (behind a heart animation or a panel) must not carry
    // its stopped clock here, where a page step would then never end.
    Platform::Time::timeScale = 1.0f;
    // The level scene may have unlocked a world; the store holds the truth.
    const std::string& key = Common::StaticConfig::worldUnlocking;
    _dataManager->worldUnlocking = Platform::PlayerPrefs::HasKey(key) ? Platform::PlayerPrefs::GetInt(key) : 0;
}

void MainMenuUIManager::Start() {
    EventCenter::AddListener(EventTypeGame::HeartPlayFinish, EventCallback::Of(this, &MainMenuUIManager::UpadteInfo));

    ShowSoundButtons();
    if (mute != nullptr) mute->onClick.AddListener(this, &MainMenuUIManager::Mute);
    if (play != nullptr) play->onClick.AddListener(this, &MainMenuUIManager::Play);

    DataManager* d = data();
    WriteCount(silverSum, d->silverSum);
    WriteCount(goldSum, d->goldSum);
    // Back from the tutorial's first gold: the three hearts it granted are counted in when the heart
    // animation ends. Only the run that granted them shows this; a replay that earned nothing, though
    // it leaves `change` at 2, shows the full count at once.
    const bool granted = d->tutorialHeartsToShow;
    d->tutorialHeartsToShow = false;
    if (granted && d->lastLevel == 0 && d->change == 2 && ShowHeartAnimation())
        WriteCount(heart, d->heart > 3 ? d->heart - 3 : 0);
    else
        WriteCount(heart, d->heart);

    Script::FirebaseEvent::StartFirebaseCheck();
    AdManager* ads = AdManager::GetInstance();
    ads->Initialize();
    ads->LoadBanner();
    ads->LoadRewardAd();
    ads->LoadInterstitial();
}

void MainMenuUIManager::OnDestroy() {
    EventCenter::RemoveListener(EventTypeGame::HeartPlayFinish, EventCallback::Of(this, &MainMenuUIManager::UpadteInfo));
}

void MainMenuUIManager::UpadteInfo(std::any) {
    DataManager* d = data();
    WriteCount(silverSum, d->silverSum);
    WriteCount(goldSum, d->goldSum);
    WriteCount(heart, d->heart);
}

bool MainMenuUIManager::PagerTakesInput() const { return slidePage == nullptr || slidePage->controlSwitch; }

void MainMenuUIManager::ReleasePager(bool showPager) {
    if (slidePage == nullptr) return;
    slidePage->controlSwitch = true;
    // After the switch: the pager's activation may take it again for a new world's walk.
    if (showPager) slidePage->gameObject()->SetActive(true);
}

bool MainMenuUIManager::ShowHeartAnimation() {
    if (heart == nullptr) return false;
    Platform::Transform* animation = heart->transform()->GetChild(0);
    if (animation == nullptr) return false;
    animation->gameObject()->SetActive(true);
    return true;
}

void MainMenuUIManager::ShowSoundButtons() {
    const bool on = data()->noMute;
    if (mute != nullptr) mute->gameObject()->SetActive(on);
    if (play != nullptr) play->gameObject()->SetActive(!on);
}

// ---- Upgrade panel ----

void MainMenuUIManager::ShowPanelUpgrade(LevelInfo* levelInfo) {
    // Not while the pager steps, walks to a new world or is held by the other panel.
    if (levelInfo == nullptr || !PagerTakesInput()) return;
    const auto& levels = data()->levelDatas;
    const int32_t id = levelInfo->levelID;
    if (id < 0 || id >= static_cast<int32_t>(levels.size())) {
        Platform::Log::Error("Upgrade panel: no level record for level " + std::to_string(id));
        return;
    }
    if (auto* price = ChildComponent<Platform::Text>(panelUpgrade, "Txt_Number"))
        price->SetText(std::to_string(levels[static_cast<size_t>(id)].price));
    Show(panelUpgrade, true);
    if (slidePage != nullptr) {
        slidePage->controlSwitch = false;
        slidePage->gameObject()->SetActive(false);
    }
    BindBuyButton(levelInfo);
}

void MainMenuUIManager::BindBuyButton(LevelInfo* levelInfo) {
    auto* buy = ChildComponent<Platform::Button>(panelUpgrade, "Btn_buy");
    if (buy == nullptr) return;
    // One binding, the open level's: the earlier level's goes (a destroyed one is pruned by the button).
    if (LevelInfo* earlier = boundLevel()) buy->onClick.RemoveListener(earlier, &LevelInfo::Upgrade);
    buy->onClick.AddListener(levelInfo, &LevelInfo::Upgrade);
    _boundLevel = levelInfo;
    boundLevelLife = levelInfo->LifeToken();
}

void MainMenuUIManager::ShowHeartNotEnough() {
    Show(Child(panelUpgrade, "Txt_NotEnough"), true);
    // Each try schedules its own hide: the first one ends the notice 0.4 s after the first try.
    Platform::Invoke(this, &MainMenuUIManager::HideHeartNotEnough, 0.4);
}

void MainMenuUIManager::HideHeartNotEnough() { Show(Child(panelUpgrade, "Txt_NotEnough"), false); }

void MainMenuUIManager::UpgradeSucceed() {
    ShowHeartAnimation();
    const bool wasOpen = IsOpen(panelUpgrade);
    Show(panelUpgrade, false);
    if (wasOpen) ReleasePager(true);
}

void MainMenuUIManager::HidePanelUpgrade() {
    PlayClick();
    const bool wasOpen = IsOpen(panelUpgrade);
    Show(panelUpgrade, false);
    if (wasOpen) ReleasePager(true);
}

// ---- Get-heart panel ----

void MainMenuUIManager::ShowPanelGetHear() {
    if (!PagerTakesInput()) return;
    PlayClick();
    Show(panelGetHeart, true);
    // The pager stays in view but takes no swipes or level clicks.
    if (slidePage != nullptr) slidePage->controlSwitch = false;
}

void MainMenuUIManager::OnClickKanShiPin(Platform::GameObject* obj) {
    FirebaseEvent::GetInstance()->EventWatchRewardAd();
    PlayClick();
    AdManager* ads = AdManager::GetInstance();
    if (ads->IsRewardAdLoaded()) {
        Platform::Log::Info("转到激励视频广告");
        ads->ShowRewardAd(AdCallback::Of(this, &MainMenuUIManager::SuccessCallback));
    } else {
        Show(obj, true);
        Platform::Log::Info("没有广告");
    }
}

void MainMenuUIManager::SuccessCallback() {
    FirebaseEvent::GetInstance()->EventRewardHeartSuccess();
    data()->AddHeart(1);
    const bool animated = ShowHeartAnimation();
    const bool wasOpen = IsOpen(panelGetHeart);
    // A notice left from an earlier try would greet the next opening.
    Show(Child(panelGetHeart, "Txt_None"), false);
    Show(panelGetHeart, false);
    if (wasOpen) ReleasePager(false);
    Platform::Log::Info("激励视频回调");
    if (!animated) UpadteInfo({});  // no animation will end to rewrite the label
}

void MainMenuUIManager::HidePanelGetHeart() {
    PlayClick();
    Show(Child(panelGetHeart, "Txt_None"), false);
    const bool wasOpen = IsOpen(panelGetHeart);
    Show(panelGetHeart, false);
    if (wasOpen) ReleasePager(false);
}

// ---- Sound switch ----

void MainMenuUIManager::Mute() {
    data()->noMute = false;
    PlayClick();  // silent: sound is already off
    Platform::PlayerPrefs::SetInt(Common::StaticConfig::noMute, 0);
    ShowSoundButtons();
}

void MainMenuUIManager::Play() {
    data()->noMute = true;
    PlayClick();  // heard: sound is already on
    Platform::PlayerPrefs::SetInt(Common::StaticConfig::noMute, 1);
    ShowSoundButtons();
}
