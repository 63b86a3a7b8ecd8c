#pragma once
// A sound source: one clip (a sound asset's resource path), its volume and looping. The headless build
// records every play and stop that the game asks for, with the source's label (the game's field name,
// "paoSound"), for the driver and tests; desktop and web front-ends attach an output that sounds it.
// Effects answer game events and music plays under them: each kind is recorded apart, so that a test
// of the game's effects never sees the music come and go.
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"

namespace Platform {

class AudioSource;

enum class AudioKind { Effect, Music };

struct AudioRecord {
    std::string label;
    std::string action;  // "play" or "stop"
    friend bool operator==(const AudioRecord&, const AudioRecord&) = default;
};

// Where sources sound: the desktop and web front-ends' mixer. Every call comes from the main thread.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Play(const AudioSource& source) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    // Still sounding (a clip that is not looping ends by itself).
    virtual bool IsPlaying(const AudioSource& source) const = 0;
    // Volume, loop or mute changed while it may be sounding.
    virtual void Changed(const AudioSource& source) { (void)source; }
    // The source is going away: forget it.
    virtual void Released(const AudioSource& source) = 0;
};

class AudioSource : public Component {
public:
    ~AudioSource() override;

    std::string label;
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;
    AudioKind kind = AudioKind::Effect;
    // Without an output, a clip that does not loop counts as playing for this many seconds after its
    // play (0: until it is stopped).
    double clipLength = 0.0;

    // Starts the clip from its start. A source on an inactive object does not play (a log line says so).
    void Play();
    void Stop();
    bool isPlaying() const;
    // Tells the output that volume, loop or mute changed (the music's fades).
    void SettingsChanged();

    void OnDisable() override;

    // The effects' plays and stops since the last call, oldest first.
    static std::vector<AudioRecord> TakeRecord();
    // Those of one kind, oldest first; the other kind's stay recorded.
    static std::vector<AudioRecord> TakeRecord(AudioKind kind);
    // nullptr: no sound (headless).
    static void SetOutput(AudioOutput* output);
    static AudioOutput* output();
    static void ResetForTests();

private:
    bool playing = false;
    double playStart = 0.0;
};

}  // namespace Platform
