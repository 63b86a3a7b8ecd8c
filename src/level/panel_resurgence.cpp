#include "level/panel_resurgence.h"

#include "level/game_controller.h"
#include "platform/game_object.h"
#include "platform/time.h"

void PanelResurgence::OnClickBtnResurgence() {
    Platform::Time::timeScale = 1.0f;
    gameController->controlSwitch = true;
    gameObject()->SetActive(false);
}
