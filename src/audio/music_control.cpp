#include "audio/music_control.h"

#include "core/data_manager.h"
#include "platform/game_object.h"
#include "platform/process_state.h"

void MusicControl::Awake() {
    // The menu builds its player on every visit; the first one keeps serving both scenes, so a sound
    // it is playing right now (the click that led back to the menu) goes on undisturbed.
    if (_instance != nullptr && _instance != this) {
        Platform::GameObject::Destroy(gameObject());
        return;
    }
    _instance = this;
    Platform::DontDestroyOnLoad(gameObject());
}

void MusicControl::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void MusicControl::Play(Platform::AudioSource* source) {
    if (!DataManager::Instance()->noMute || source == nullptr) return;
    source->Play();
}

void MusicControl::Stop(Platform::AudioSource* source) {
    if (!DataManager::Instance()->noMute || source == nullptr) return;
    source->Stop();
}

void MusicControl::OnClickButtonPlaySound() { Play(buttonSound); }
void MusicControl::DaoJiShiPlaySound() { Play(daoJiShi); }
void MusicControl::DaoJiShiStopSound() { Stop(daoJiShi); }
void MusicControl::PaoPlaySound() { Play(paoSound); }
void MusicControl::PaoStopSound() { Stop(paoSound); }
void MusicControl::DiePlaySound() { Play(die); }
void MusicControl::SucceedPlaySound() { Play(succeedSound); }
void MusicControl::ShengJiPlaySound() { Play(shengJiiSound); }
void MusicControl::HuaDongPlaySound() { Play(huaDongSound); }

namespace {
const Platform::ProcessState::SignUp kProcessState{"MusicControl", Platform::ProcessState::Order::Game, &MusicControl::ResetForTests};
}  // namespace
