#include "level/game_ui_manager.h"

#include <algorithm>
#include <string>

#include "ads/ad_manager.h"
#include "analytics/firebase_event.h"
#include "audio/music_control.h"
#include "core/content_records.h"
#include "core/data_manager.h"
#include "core/event_center.h"
#include "core/static_config.h"
#include "level/game_controller.h"
#include "level/level_feedback.h"
#include "level/player_controller.h"
#include "platform/button.h"
#include "platform/device_language.h"
#include "platform/player_prefs.h"
#include "platform/scene_manager.h"
#include "platform/time.h"

using Script::AD::AdCallback;
using Script::AD::AdManager;
using Script::FirebaseEvent::FirebaseEvent;
using Utils::Event::EventCallback;
using Utils::Event::EventCenter;
using Utils::Event::EventTypeGame;

namespace {

// The authored texts mark line breaks with a backslash followed by "n".
std::string WithLineBreaks(std::string text) {
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    return text;
}

void ShowChild(Platform::GameObject* parent, const char* name, bool show) {
    if (parent == nullptr) return;
    if (Platform::Transform* child = parent->transform()->Find(name)) child->gameObject()->SetActive(show);
}

// A notice and the "btn_OK" beside it: the notice shows, the button stays away.
void ShowNotice(Platform::GameObject* notice) {
    if (notice == nullptr) return;
    notice->SetActive(true);
    if (Platform::Transform* parent = notice->transform()->parent()) ShowChild(parent->gameObject(), "btn_OK", false);
}

int32_t Count(const DataManager* data) { return static_cast<int32_t>(data->topicDataDic.size()); }

// The world a level belongs to on the map: the tutorial and levels 1 to 3 are world 0, then three a world.
int32_t WorldOf(int32_t level) { return level <= 0 ? 0 : (level - 1) / 3; }

}  // namespace

void GameUIManager::Start() {
    EventCenter::AddListener(EventTypeGame::UpdateWorldLockinfo, EventCallback::Of(this, &GameUIManager::UpdateWorldLock));
    EventCenter::AddListener(EventTypeGame::UpdateLevel, EventCallback::Of(this, &GameUIManager::UpdateLevel));
    EventCenter::AddListener(EventTypeGame::GameOver, EventCallback::Of(this, &GameUIManager::GameOver));
    EventCenter::AddListener(EventTypeGame::ShowPanelResurgence, EventCallback::Of(this, &GameUIManager::ShowPanelResurgence));
    dataManager = DataManager::Instance();
    dataManager->tutorialHeartsToShow = false;  // a new run has granted nothing yet
    if (gameController->topicLevel < Count(dataManager)) ShowTopic();

    // The tutorial's first play waits behind its hint, frozen, until the hint is closed.
    if (dataManager->level == 0 && Platform::PlayerPrefs::GetInt(Common::StaticConfig::LevelKey(0), 0) <= 1) {
        gameController->controlSwitch = false;
        Platform::Time::timeScale = 0.0f;
        panelTiShi->SetActive(true);
        if (Platform::Transform* first = panelTiShi->transform()->GetChild(0))
            if (auto* button = first->gameObject()->GetComponent<Platform::Button>())
                button->onClick.AddListener(this, &GameUIManager::OnCloseTiShi);
    }
}

void GameUIManager::OnDestroy() {
    EventCenter::RemoveListener(EventTypeGame::UpdateWorldLockinfo, EventCallback::Of(this, &GameUIManager::UpdateWorldLock));
    EventCenter::RemoveListener(EventTypeGame::UpdateLevel, EventCallback::Of(this, &GameUIManager::UpdateLevel));
    EventCenter::RemoveListener(EventTypeGame::GameOver, EventCallback::Of(this, &GameUIManager::GameOver));
    EventCenter::RemoveListener(EventTypeGame::ShowPanelResurgence, EventCallback::Of(this, &GameUIManager::ShowPanelResurgence));
}

void GameUIManager::ShowTopic() {
    const Common::TopicData& topic = dataManager->topicDataDic[static_cast<size_t>(gameController->topicLevel)];
    std::string text;
    if (topic.topic != "[]") {
        const std::string language = Platform::DeviceLanguage::Get();
        text = (language == "Chinese" || language == "ChineseSimplified") ? topic.topic : topic.englishTopic;
    }
    txtTopic->SetText(WithLineBreaks(std::move(text)));

    const auto& levels = dataManager->levelDatas;
    const int32_t level = dataManager->level;
    const float levelTime = level >= 0 && level < static_cast<int32_t>(levels.size()) ? levels[static_cast<size_t>(level)].time : 0.0f;
    time = levelTime + gameController->propTime;
    timeTemp = time;
    imgCountdown->color = Platform::Color::White();
    imgCountdown->SetFillAmount(1.0f);
}

void GameUIManager::Update() {
    if (!gameController->controlSwitch) return;
    // Nothing to count down for (a level without topics, or one already finished).
    if (gameController->topicLevel >= Count(dataManager)) return;
    if (timeTemp > 0) {
        timeTemp -= Platform::Time::deltaTime;
        const float r = time > 0 ? std::clamp(timeTemp / time, 0.0f, 1.0f) : 0.0f;
        const float v = 0.3f + 0.7f * r;
        imgCountdown->SetFillAmount(r);
        imgCountdown->color = Platform::Color(1.0f, v, v, 1.0f);
        return;
    }
    // The frame begins with no time left.
    if (auto* music = MusicControl::Instance()) music->DaoJiShiStopSound();
    const Common::TopicData& topic = dataManager->topicDataDic[static_cast<size_t>(gameController->topicLevel)];
    if (topic.result.find('0') != std::string::npos) {
        gameController->BroadcastUpdateLevel();  // standing still was the answer
    } else {
        if (feedback) feedback->TimeUp();
        gameController->playerController->Die();
    }
}

void GameUIManager::UpdateLevel(std::any) {
    if (gameController->topicLevel < Count(dataManager))
        ShowTopic();
    else
        LevelEnd();
}

void GameUIManager::LevelEnd() {
    gameController->controlSwitch = false;
    if (auto* music = MusicControl::Instance()) {
        music->PaoStopSound();
        music->SucceedPlaySound();
    }
    // Every finish opens the level after it (the result, recorded next, does it), so the next level of
    // this world is open whenever it exists.
    if (btnNext) btnNext->SetActive(NextLevel() >= 0);
    // Gold without a revive, and always in the tutorial.
    if (feedback) feedback->Win(gameController->noResurrection || dataManager->level == 0);
    if (dataManager->level != 0) {
        panelSucceed->SetActive(true);
        ShowChild(panelSucceed, gameController->noResurrection ? "img_Yeall" : "img_Blue", true);
        return;
    }
    // The tutorial: read before the level result records it, so only the first finish is rewarded.
    const int state = Platform::PlayerPrefs::GetInt(Common::StaticConfig::LevelKey(0), 0);
    panelSucceed->SetActive(true);
    if (state > 1) {
        ShowChild(panelSucceed, "img_Yeall", true);
    } else {
        ShowChild(panelSucceed, "img_YeallOne", true);
        dataManager->AddHeart(3);
        dataManager->tutorialHeartsToShow = true;
        FirebaseEvent::GetInstance()->EventTutorialComplete();
    }
}

void GameUIManager::GameOver(std::any) {
    FirebaseEvent::GetInstance()->EventSpaceDie(std::to_string(dataManager->level));
    if (dataManager->level == 0) {
        panelWait->SetActive(true);  // the tutorial offers no revive
    } else if (AdManager::GetInstance()->IsRewardAdLoaded() || dataManager->heart >= 1) {
        panelGameOver->SetActive(true);
        Txt_Numerator->SetText(std::to_string(Count(dataManager) - gameController->topicLevel));
    } else {
        panelWait->SetActive(true);
    }
    gameController->controlSwitch = false;
}

void GameUIManager::UpdateWorldLock(std::any) {
    ShowNotice(txtUnlock);
    ShowNotice(txtUnlockblue);
}

void GameUIManager::ShowPanelResurgence(std::any) { panelResurgence->SetActive(true); }

void GameUIManager::ReturnMainMenu() {
    if (auto* music = MusicControl::Instance()) music->OnClickButtonPlaySound();
    Leave("MainMenu");
}

void GameUIManager::ReturnMainMenuClose() {
    if (auto* music = MusicControl::Instance()) music->OnClickButtonPlaySound();
    AdManager* ads = AdManager::GetInstance();
    if (ads->IsInterstitialLoaded())
        ads->ShowInterstitial(AdCallback::Of(this, &GameUIManager::SuccessCallback));  // the menu when it ends
    else
        Leave("MainMenu");
}

void GameUIManager::SuccessCallback() { Leave("MainMenu"); }

void GameUIManager::OnClickAgain() { Leave("StartSpace"); }

void GameUIManager::Leave(const std::string& scene) {
    dataManager->fadeNextScene = true;
    Platform::SceneManager::LoadScene(scene);
}

void GameUIManager::OnClickNext() {
    const int32_t next = NextLevel();
    if (next < 0) return;
    // Locked after all (a store edited meanwhile): nothing to start.
    if (Platform::PlayerPrefs::GetInt(Common::StaticConfig::LevelKey(next), 0) == static_cast<int>(Common::LevelState::LOCK))
        return;
    dataManager->level = next;
    Leave("StartSpace");
}

int32_t GameUIManager::NextLevel() const {
    const int32_t level = dataManager->level;
    const int32_t next = level + 1;
    if (level < 0 || next >= static_cast<int32_t>(dataManager->levelDatas.size())) return -1;
    return WorldOf(next) == WorldOf(level) ? next : -1;
}

void GameUIManager::OnCloseTiShi() {
    panelTiShi->SetActive(false);
    Platform::Time::timeScale = 1.0f;
    gameController->controlSwitch = true;
}
