#include "app/front_end/output/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/log.h"
#include "platform/resources.h"

namespace App {

OpenAlOutput::~OpenAlOutput() { Close(); }

bool OpenAlOutput::Open() {
    if (context) return true;
    // OpenAL Soft gives no device without a sound card, rather than falling back to its null one.
    device = alcOpenDevice(nullptr);
    if (device) context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
        Platform::Log::Info("sound: no audio device, playing silent");
        return false;
    }
    Platform::AudioSource::SetOutput(this);
    return true;
}

void OpenAlOutput::Close() {
    if (!context) return;
    if (Platform::AudioSource::output() == this) Platform::AudioSource::SetOutput(nullptr);
    for (const auto& [owner, id] : sources) {
        alSourceStop(id);
        alDeleteSources(1, &id);
    }
    sources.clear();
    for (const auto& [clip, id] : buffers)
        if (id != 0) alDeleteBuffers(1, &id);
    buffers.clear();
    missing.clear();
    pausedByUs.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
}

void OpenAlOutput::Pause() {
    if (paused || !context) return;
    paused = true;
    for (const auto& [owner, id] : sources) {
        ALint state = 0;
        alGetSourcei(id, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) {
            alSourcePause(id);
            pausedByUs.push_back(id);
        }
    }
}

void OpenAlOutput::Resume() {
    if (!paused) return;
    paused = false;
    for (const unsigned id : pausedByUs) {
        ALint state = 0;
        alGetSourcei(id, AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED) alSourcePlay(id);
    }
    pausedByUs.clear();
}

unsigned OpenAlOutput::BufferFor(const std::string& clip, bool music) {
    if (const auto it = buffers.find(clip); it != buffers.end()) return it->second;
    ALuint id = 0;
    const auto sound = Platform::Resources::LoadSound(clip);
    if (!sound && Platform::Resources::KindOf(clip) == Platform::AssetKind::Missing) {
        // Said once and tried again at the next play. Music may come later (the web page fetches it
        // after the first frame), so its absence is no error; nor is an effect's on the web page, which
        // fetches those after the first frame too. Elsewhere a missing effect is a broken install.
        if (missing.insert(clip).second) {
            if (music)
                Platform::Log::Info("sound: music " + clip + " is not there (yet)");
            else if (clipsComeLater)
                Platform::Log::Info("sound: clip " + clip + " is not there (yet)");
            else
                Platform::Log::Error("sound: no clip " + clip);
        }
        return 0;
    }
    if (!sound) {
        Platform::Log::Error("sound: no clip " + clip);
    } else if (!sound->samples.empty()) {
        alGetError();
        alGenBuffers(1, &id);
        alBufferData(id, sound->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, sound->samples.data(),
                     static_cast<ALsizei>(sound->samples.size() * sizeof(int16_t)), sound->rate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &id);
            id = 0;
            Platform::Log::Error("sound: clip " + clip + " cannot be played");
        }
    }
    buffers.emplace(clip, id);
    return id;
}

unsigned OpenAlOutput::SourceFor(const Platform::AudioSource& source) {
    if (const auto it = sources.find(&source); it != sources.end()) return it->second;
    ALuint id = 0;
    alGenSources(1, &id);
    sources.emplace(&source, id);
    return id;
}

void OpenAlOutput::Apply(unsigned id, const Platform::AudioSource& source) {
    alSourcef(id, AL_GAIN, source.mute ? 0.0f : (source.volume < 0.0f ? 0.0f : source.volume));
    alSourcei(id, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
}

void OpenAlOutput::Play(const Platform::AudioSource& source) {
    const unsigned buffer = BufferFor(source.clip, source.kind == Platform::AudioKind::Music);
    if (buffer == 0) return;
    const unsigned id = SourceFor(source);
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(id, source);
    alSourcePlay(id);
}

void OpenAlOutput::Stop(const Platform::AudioSource& source) {
    if (const auto it = sources.find(&source); it != sources.end()) alSourceStop(it->second);
}

bool OpenAlOutput::IsPlaying(const Platform::AudioSource& source) const {
    const auto it = sources.find(&source);
    if (it == sources.end()) return false;
    ALint state = 0;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

void OpenAlOutput::Changed(const Platform::AudioSource& source) {
    if (const auto it = sources.find(&source); it != sources.end()) Apply(it->second, source);
}

void OpenAlOutput::Released(const Platform::AudioSource& source) {
    const auto it = sources.find(&source);
    if (it == sources.end()) return;
    alSourceStop(it->second);
    std::erase(pausedByUs, it->second);
    alDeleteSources(1, &it->second);
    sources.erase(it);
}

}  // namespace App
