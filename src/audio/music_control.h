#pragma once
// The game's one sound-effect player: seven sources, one per effect, and one method per play or stop.
// Every method first reads the player's sound setting (DataManager::noMute) and, with sound off,
// returns without touching any source, stop methods included.
//
// It lives on an object of "MainMenu" kept across scene loads. Each return to the menu builds the
// menu's player again: the first player stays the instance in use and the newer duplicate's object is
// destroyed at once, so a click sound that is still playing on the first one is never cut off.
//
// Callers reach it through MusicControl::Instance() and keep no reference of their own.
#include "platform/audio_source.h"
#include "platform/component.h"

class MusicControl : public Platform::Component {
public:
    // The player in use; nullptr before the menu has created one.
    static MusicControl* Instance() { return _instance; }

    // Set in the scene; each source's label is its field name ("paoSound").
    Platform::AudioSource* buttonSound = nullptr;    // a button click
    Platform::AudioSource* daoJiShi = nullptr;       // the game-over panel's countdown tick (looping)
    Platform::AudioSource* paoSound = nullptr;       // the runner's running loop (looping)
    Platform::AudioSource* die = nullptr;            // the runner dies
    Platform::AudioSource* succeedSound = nullptr;   // a level is completed
    Platform::AudioSource* shengJiiSound = nullptr;  // a level button shows its new rank
    Platform::AudioSource* huaDongSound = nullptr;   // the world pager slides on its own

    void Awake() override;
    void OnDestroy() override;

    void OnClickButtonPlaySound();
    void DaoJiShiPlaySound();
    void DaoJiShiStopSound();
    void PaoPlaySound();
    void PaoStopSound();
    void DiePlaySound();
    void SucceedPlaySound();
    void ShengJiPlaySound();
    void HuaDongPlaySound();

    // Forgets the instance (tests only; the engine reset destroys the objects).
    static void ResetForTests() { _instance = nullptr; }

private:
    // Plays or stops `source` when sound is on.
    static void Play(Platform::AudioSource* source);
    static void Stop(Platform::AudioSource* source);

    static inline MusicControl* _instance = nullptr;
};
