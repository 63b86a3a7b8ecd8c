#include "level/panel_over_time.h"

#include "audio/music_control.h"
#include "core/data_manager.h"
#include "level/game_controller.h"
#include "platform/game_object.h"
#include "platform/time.h"

namespace {

void ClickSound() {
    if (auto* music = MusicControl::Instance()) music->OnClickButtonPlaySound();
}

}  // namespace

void PanelOverTime::Start() {
    btnResurgence->onClick.AddListener(this, &PanelOverTime::OnClickBtnResurgence);
    btnKanGuangGao->onClick.AddListener(this, &PanelOverTime::OnClickKanGuangGao);
    btnGiveUp->onClick.AddListener(this, &PanelOverTime::OnClickGiveUp);
}

void PanelOverTime::OnClickBtnResurgence() {
    ClickSound();
    if (!DataManager::Instance()->SubtractHeart(1)) return;
    gameController->propTime = 0.5f;  // half a second more on every later countdown
    Close();
}

void PanelOverTime::OnClickKanGuangGao() {
    ClickSound();
    gameController->propTime = 0.5f;
    Close();
}

void PanelOverTime::OnClickGiveUp() {
    ClickSound();
    Close();
}

void PanelOverTime::Close() {
    gameObject()->SetActive(false);
    Platform::Time::timeScale = 1.0f;
}
