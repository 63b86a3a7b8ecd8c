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
    // A spent heart or an advertisement on its way holds the offer: the countdown stops, or the frame's
    // time, taken before the click, could run it out under a revive already begun.
    if (time <= 0 || heartRevive || AdHolding()) return;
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
    adHoldUntilFrame = -1;
    SetButtonsInteractable(true);
}

void PanelGameOver::OnClickBtnResurgence() {
    if (heartRevive || AdHolding()) return;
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
        // No game frame runs while the advertisement plays, so the first frame after it is the next one:
        // its reward is delivered there, and until that frame ends the offer is held.
        adHoldUntilFrame = Platform::Time::frameCount + 1;
        ads->ShowRewardAd(AdCallback::Of(this, &PanelGameOver::SuccessCallback));
    } else {
        Platform::Log::Info("没有广告");
    }
}

void PanelGameOver::OnClickClose() {
    if (heartRevive || AdHolding()) return;
    if (auto* music = MusicControl::Instance()) music->OnClickButtonPlaySound();
    gameObject()->SetActive(false);
    gameUIManager->panelWait->SetActive(true);
}

void PanelGameOver::Resurgence(std::any) { Revive(); }

void PanelGameOver::SuccessCallback() {
    // A reward earned while the offer is held always revives (the hold keeps the panel up); one that
    // arrives once the panel has gone, or during a heart revive, revives nobody.
    if (heartRevive || !gameObject()->activeInHierarchy()) return;
    adHoldUntilFrame = -1;
    Revive();
}

void PanelGameOver::Revive() {
    gameObject()->SetActive(false);
    playerController->Resurgence();
}

bool PanelGameOver::AdHolding() const { return Platform::Time::frameCount <= adHoldUntilFrame; }

void PanelGameOver::SetButtonsInteractable(bool on) {
    for (Platform::Button* button : {btnResurgence, btnKanGuangGao, btnClose})
        if (button != nullptr) button->interactable = on;
}
