#include "audio/music_control.h"

#include <algorithm>

#include "core/data_manager.h"
#include "platform/game_object.h"
#include "platform/process_state.h"
#include "platform/scene_manager.h"
#include "platform/time.h"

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

void MusicControl::Update() {
    if (_instance != this) return;
    if (!DataManager::Instance()->noMute) {
        SilenceMusic();
        return;
    }
    Platform::AudioSource* wanted = MusicFor(Platform::SceneManager::ActiveSceneName());
    if (wanted != current) {
        // A third scene within a cross-fade: the loop already on its way out goes at once, unless it is
        // the one wanted again, which then simply fades back in from where it is.
        const bool stillSounding = wanted != nullptr && fadingOut == wanted;
        if (fadingOut != nullptr && !stillSounding) fadingOut->Stop();
        fadingOut = current;
        current = wanted;
        if (stillSounding)
            fadeInStep = kMusicVolume / kCrossFadeSeconds;
        else if (current != nullptr)
            StartMusic(current, fadingOut != nullptr ? kCrossFadeSeconds : kFadeInSeconds);
    }
    const float dt = Platform::Time::unscaledDeltaTime;
    if (fadingOut != nullptr && FadeToward(fadingOut, 0.0f, dt * kMusicVolume / kCrossFadeSeconds)) {
        fadingOut->Stop();
        fadingOut = nullptr;
    }
    if (current != nullptr) {
        FadeToward(current, kMusicVolume, dt * fadeInStep);
        if (!current->isPlaying() && Platform::Time::unscaledTime - lastTry >= kRetrySeconds)
            StartMusic(current, kFadeInSeconds);
    }
}

Platform::AudioSource* MusicControl::MusicFor(const std::string& scene) const {
    if (scene == "MainMenu") return mapMusic;
    if (scene == "StartSpace") return levelMusic;
    return nullptr;
}

void MusicControl::StartMusic(Platform::AudioSource* loop, float seconds) {
    loop->volume = 0.0f;
    loop->SettingsChanged();
    loop->Play();
    fadeInStep = kMusicVolume / seconds;
    lastTry = Platform::Time::unscaledTime;
}

void MusicControl::SilenceMusic() {
    for (Platform::AudioSource* loop : {current, fadingOut})
        if (loop != nullptr) loop->Stop();
    current = nullptr;
    fadingOut = nullptr;
}

bool MusicControl::FadeToward(Platform::AudioSource* loop, float target, float step) {
    const float now = loop->volume;
    const float next = now < target ? std::min(target, now + step) : std::max(target, now - step);
    if (next != now) {
        loop->volume = next;
        loop->SettingsChanged();
    }
    return next == target;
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
