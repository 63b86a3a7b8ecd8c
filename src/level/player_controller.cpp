#include "level/player_controller.h"

#include "audio/music_control.h"
#include "core/data_manager.h"
#include "core/event_center.h"
#include "level/game_controller.h"
#include "level/level_feedback.h"
#include "platform/delayed_calls.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/tween.h"

using Utils::Event::EventCenter;
using Utils::Event::EventTypeGame;

void PlayerController::Start() {
    dataManager = DataManager::Instance();
    // The runner comes in through the down door.
    transform()->SetPosition(downPos->position());
    animator->SetBool("Run", true);
    RunTo(centerPos->position(), &PlayerController::Next);
}

void PlayerController::Update() {
    if (gameController->controlSwitch) {
        if (Platform::Input::GetMouseButtonDown(0) && isup) {
            start = Platform::Input::mousePosition();
            isup = false;
        }
        if (Platform::Input::GetMouseButton(0)) {
            end = Platform::Input::mousePosition();
            const float dx = end.x - start.x;
            const float dy = end.y - start.y;
            // The larger axis decides; a tie counts as horizontal.
            if (Abs(dy) > Abs(dx)) {
                if (dy > 0 && dy > fingerActionSensitivity)
                    Move(1, upPos, &PlayerController::OnMoveToDown);
                else if (dy < 0 && dy < -fingerActionSensitivity)
                    Move(3, downPos, &PlayerController::OnMoveToUp);
            } else {
                if (dx > 0 && dx > fingerActionSensitivity)
                    Move(2, rightPos, &PlayerController::OnMoveToLeft);
                else if (dx < 0 && dx < -fingerActionSensitivity)
                    Move(4, leftPos, &PlayerController::OnMoveToRight);
            }
        }
    }
    if (Platform::Input::GetMouseButtonUp(0)) isup = true;
}

float PlayerController::Abs(float a) { return a >= 0 ? a : -a; }

void PlayerController::MoveManage() {
    animator->SetBool("Run", true);
    if (auto* music = MusicControl::Instance()) {
        music->DaoJiShiStopSound();
        music->PaoPlaySound();
    }
    gameController->controlSwitch = false;
}

bool PlayerController::CompareResult(int result) {
    const auto& topics = dataManager->topicDataDic;
    const int32_t index = gameController->topicLevel;
    if (index < 0 || index >= static_cast<int32_t>(topics.size())) return false;
    return topics[static_cast<size_t>(index)].result.find(static_cast<char>('0' + result)) != std::string::npos;
}

void PlayerController::Move(int code, Platform::Transform* spot, void (PlayerController::*arrival)()) {
    MoveManage();
    if (CompareResult(code)) {
        RunTo(spot->position(), arrival);
    } else {
        // A wrong door: the runner stops short in the doorway and dies there.
        if (feedback) feedback->WrongDoor();
        Platform::Transform* stop = spot->GetChild(0);
        RunTo((stop ? stop : spot)->position(), &PlayerController::Die);
    }
}

void PlayerController::RunTo(const glm::vec3& target, void (PlayerController::*completion)()) {
    Platform::Tweens::Move(transform(), target, time)
        .SetEase(Platform::Ease::Linear)
        .SetLookAt(target)
        .OnComplete(this, completion);
}

void PlayerController::OnMoveToDown() { Arrive(downPos); }
void PlayerController::OnMoveToUp() { Arrive(upPos); }
void PlayerController::OnMoveToLeft() { Arrive(leftPos); }
void PlayerController::OnMoveToRight() { Arrive(rightPos); }

void PlayerController::Arrive(Platform::Transform* entrance) {
    // Out through one door, in through the opposite one of the next room.
    transform()->SetPosition(entrance->position());
    gameController->BroadcastUpdateLevel();
    RunTo(centerPos->position(), &PlayerController::Next);
}

void PlayerController::Next() {
    // After the last topic the runner keeps its running pose and input stays off.
    if (gameController->topicLevel >= static_cast<int32_t>(dataManager->topicDataDic.size())) return;
    if (auto* music = MusicControl::Instance()) music->PaoStopSound();
    start = Platform::Input::mousePosition();
    animator->SetBool("Run", false);
    gameController->controlSwitch = true;
}

void PlayerController::Die() {
    if (auto* music = MusicControl::Instance()) {
        music->PaoStopSound();
        music->DiePlaySound();
    }
    // A death from the countdown can come while the runner is still on its way in: it falls where it is.
    Platform::Tweens::KillAll(transform());
    ShowFigure(false);
    gameController->controlSwitch = false;
    Platform::Invoke(this, &PlayerController::GameOver, 2.66);
}

void PlayerController::GameOver() { EventCenter::Broadcast(EventTypeGame::GameOver); }

void PlayerController::Resurgence() {
    animationDie->SetBool("fuhuo", true);
    Platform::Invoke(this, &PlayerController::ResurgenceNext, 2.0);
}

void PlayerController::ResurgenceNext() {
    ShowFigure(true);
    // The dead figure's revive has played; it starts from rest when the runner next dies.
    animationDie->SetBool("fuhuo", false);
    gameController->noResurrection = false;
    // A revive on the second half of a bound pair starts again at its first half.
    const auto& topics = dataManager->topicDataDic;
    const int32_t index = gameController->topicLevel;
    if (index > 0 && index < static_cast<int32_t>(topics.size()) && topics[static_cast<size_t>(index)].topic == "[]")
        gameController->topicLevel = index - 1;
    EventCenter::Broadcast(EventTypeGame::UpdateLevel);
    RunTo(centerPos->position(), &PlayerController::NextRes);
}

void PlayerController::NextRes() {
    if (auto* music = MusicControl::Instance()) music->PaoStopSound();
    start = Platform::Input::mousePosition();
    animator->SetBool("Run", false);
    // Frozen until the continue panel is clicked.
    Platform::Time::timeScale = 0.0f;
    EventCenter::Broadcast(EventTypeGame::ShowPanelResurgence);
}

void PlayerController::ShowFigure(bool alive) {
    if (Platform::Transform* live = transform()->GetChild(0)) live->gameObject()->SetActive(alive);
    if (Platform::Transform* dead = transform()->GetChild(1)) dead->gameObject()->SetActive(!alive);
}
