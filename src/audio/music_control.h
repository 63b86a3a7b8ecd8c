#pragma once
// The game's one sound-effect player: seven sources, one per effect, and one method per play or stop.
// Every method first reads the player's sound setting (DataManager::noMute) and, with sound off,
// returns without touching any source, stop methods included.
//
// It lives on an object of "MainMenu" kept across scene loads. Each return to the menu builds the
// menu's player again: the first player stays the instance in use and the newer duplicate's object is
// destroyed at once, so a click sound that is still playing on the first one is never cut off.
//
// It also plays the music: one loop under the world map and one under the levels, quieter than any
// effect. The loop follows the scene: it goes on untouched across loads of the same scene, crosses over
// to the other loop when the scene changes, and stops the moment sound is switched off (and comes back
// as soon as it is switched on). Music is recorded apart from the effects (AudioKind::Music).
//
// Callers reach it through MusicControl::Instance() and keep no reference of their own.
#include <string>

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
    Platform::AudioSource* mapMusic = nullptr;       // the world map's music (looping)
    Platform::AudioSource* levelMusic = nullptr;     // the levels' music (looping)

    // How loud a music loop plays once faded in: at most half of any effect's volume.
    static constexpr float kMusicVolume = 0.25f;
    // A loop that starts from silence comes in this fast, so that it neither clicks nor lags the switch.
    static constexpr float kFadeInSeconds = 0.15f;
    // On a change of scene the old loop fades out and the new one in over this time.
    static constexpr float kCrossFadeSeconds = 0.6f;
    // A loop that should sound and does not (its file not there yet) is tried again this often.
    static constexpr double kRetrySeconds = 2.0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The loop that belongs under a scene: the map's under "MainMenu", the levels' under "StartSpace",
    // none elsewhere.
    Platform::AudioSource* MusicFor(const std::string& scene) const;
    // The loop sounding or fading in now; nullptr in silence.
    Platform::AudioSource* music() const { return current; }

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
    // Starts `loop` from silence, to reach full volume in `seconds`.
    void StartMusic(Platform::AudioSource* loop, float seconds);
    // Stops every loop at once.
    void SilenceMusic();
    // Moves a loop's volume `step` toward `target`; true once it is there.
    static bool FadeToward(Platform::AudioSource* loop, float target, float step);

    Platform::AudioSource* current = nullptr;    // the loop under the scene
    Platform::AudioSource* fadingOut = nullptr;  // the previous scene's loop, on its way out
    float fadeInStep = 0.0f;                     // volume per second while `current` comes in
    double lastTry = 0.0;                        // unscaled time of `current`'s last start

    static inline MusicControl* _instance = nullptr;
};
