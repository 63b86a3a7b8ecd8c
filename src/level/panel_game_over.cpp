#include "level/panel_game_over.h"

#include "ads/ad_manager.h"
#include "analytics/firebase_event.h"
#include "audio/music_control.h"
#include "core/data_manager.h"
#include "core/event_center.h"
#include "level/game_ui_manager.h"
#include "level/player_controller.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"

using Script::AD::AdCallback;
using Script::AD::AdManager;
using Script::FirebaseEvent::FirebaseEvent;
using Utils::Event::EventCallback;
using Utils::Event::EventCenter;
using Utils::Event::EventTypeGame;

void PanelGameOver::Start() {
    btnResurgence->onClick.AddListener(this, &PanelGameOver::OnClickBtnResurgence);
    btnKanGuangGao->onClick.AddListener(this, &PanelGameOver::OnClickKanGuangGao);
    btnClose->onClick.AddListener(this, &PanelGameOver::OnClickClose);
}

void PanelGameOver::OnEnable() {
    EventCenter::AddListener(EventTypeGame::CloseHeartPanel, EventCallback::Of(this, &PanelGameOver::Resurgence));
    if (auto* music = MusicControl::Instance()) music->DaoJiShiPlaySound();
    time = 5.0f;
    // The offer is decided now and does not follow later changes.
    btnResurgence->gameObject()->SetActive(DataManager::Instance()->heart != 0);
    btnKanGuangGao->gameObject()->SetActive(AdManager::GetInstance()->IsRewardAdLoaded());
}

void PanelGameOver::Update() {
    if (time <= 0) return;
    time -= Platform::Time::deltaTime;  // stands still while the game is frozen
    if (time <= 0) {
        gameObject()->SetActive(false);
        gameUIManager->panelWait->SetActive(true);
    }
}

void PanelGameOver::OnDisable() {
    if (auto* music = MusicControl::Instance()) music->DaoJiShiStopSound();
    EventCenter::RemoveListener(EventTypeGame::CloseHeartPanel, EventCallback::Of(this, &PanelGameOver::Resurgence));
    // The next showing takes clicks again.
    heartRevive = false;
    SetButtonsInteractable(true);
}

void PanelGameOver::OnClickBtnResurgence() {
    if (heartRevive) return;
    FirebaseEvent::GetInstance()->EventReviveByHeart();
    if (auto* music = MusicControl::Instance()) music->OnClickButtonPlaySound();
    if (!DataManager::Instance()->SubtractHeart(1)) return;  // the panel stays, its countdown goes on
    // The heart is spent: until the panel hides, no tap may spend another or cut the animation short.
    heartRevive = true;
    SetButtonsInteractable(false);
    EventCenter::Broadcast(EventTypeGame::HeartPlay);
}

void PanelGameOver::OnClickKanGuangGao() {
    if (heartRevive) return;
    FirebaseEvent::GetInstance()->EventReviveByAd();
    if (auto* music = MusicControl::Instance()) music->OnClickButtonPlaySound();
    AdManager* ads = AdManager::GetInstance();
    if (ads->IsRewardAdLoaded()) {
        Platform::Log::Info("转到激励视频广告");
        ads->ShowRewardAd(AdCallback::Of(this, &PanelGameOver::SuccessCallback));
    } else {
        Platform::Log::Info("没有广告");
    }
}

void PanelGameOver::OnClickClose() {
    if (heartRevive) return;
    if (auto* music = MusicControl::Instance()) music->OnClickButtonPlaySound();
    gameObject()->SetActive(false);
    gameUIManager->panelWait->SetActive(true);
}

void PanelGameOver::Resurgence(std::any) { Revive(); }

void PanelGameOver::SuccessCallback() {
    // A reward that arrives once the panel has gone (given up, run out) revives nobody.
    if (!gameObject()->activeInHierarchy()) return;
    Revive();
}

void PanelGameOver::Revive() {
    gameObject()->SetActive(false);
    playerController->Resurgence();
}

void PanelGameOver::SetButtonsInteractable(bool on) {
    for (Platform::Button* button : {btnResurgence, btnKanGuangGao, btnClose})
        if (button != nullptr) button->interactable = on;
}
