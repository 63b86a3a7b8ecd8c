#pragma once
// The desktop window's sound: the game's sources played through OpenAL Soft. One OpenAL source per
// AudioSource, made at its first play; one buffer per clip, decoded at its first play and kept for the
// run (a clip whose file is missing is looked for again at each play). Without an audio device the game runs silent (one log line) and no output is attached, so the
// sources keep their headless timing.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio_source.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace App {

class OpenAlOutput : public Platform::AudioOutput {
public:
    OpenAlOutput() = default;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;
    ~OpenAlOutput() override;

    // Opens the default device and attaches this output to the sources; false when there is none.
    bool Open();
    // Detaches, stops everything and closes the device.
    void Close();

    // The clips may arrive after the game has started (the web page fetches them after the first
    // frame): a clip not there yet is no error, only said once.
    void LetClipsComeLater() { clipsComeLater = true; }

    // The window is minimised: what sounds holds where it is until Resume.
    void Pause();
    void Resume();

    void Play(const Platform::AudioSource& source) override;
    void Stop(const Platform::AudioSource& source) override;
    bool IsPlaying(const Platform::AudioSource& source) const override;
    void Changed(const Platform::AudioSource& source) override;
    void Released(const Platform::AudioSource& source) override;

private:
    // 0 when the clip is missing or cannot be decoded.
    unsigned BufferFor(const std::string& clip, bool music);
    unsigned SourceFor(const Platform::AudioSource& source);
    static void Apply(unsigned id, const Platform::AudioSource& source);

    ALCdevice_struct* device = nullptr;
    ALCcontext_struct* context = nullptr;
    std::map<const Platform::AudioSource*, unsigned> sources;
    std::map<std::string, unsigned> buffers;
    std::set<std::string> missing;  // clips reported missing
    std::vector<unsigned> pausedByUs;
    bool paused = false;
    bool clipsComeLater = false;
};

}  // namespace App
