#include "platform/audio_source.h"

#include <deque>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/process_state.h"

namespace Platform {
namespace {

// A run that nobody drains (a long bot session) keeps only the latest entries.
constexpr size_t kRecordLimit = 100000;

struct Entry {
    AudioRecord record;
    AudioKind kind;
};

struct AudioState {
    std::deque<Entry> record;
    AudioOutput* output = nullptr;
};

AudioState& S() {
    static AudioState state;
    return state;
}

void Record(const AudioSource& source, const char* action) {
    auto& r = S().record;
    r.push_back({{source.label, action}, source.kind});
    if (r.size() > kRecordLimit) r.pop_front();
}

}  // namespace

AudioSource::~AudioSource() {
    if (S().output) S().output->Released(*this);
}

void AudioSource::Play() {
    if (!gameObject()->activeInHierarchy()) {
        Log::Info("AudioSource " + label + ": cannot play while its object is inactive");
        return;
    }
    Record(*this, "play");
    playing = true;
    playStart = Time::unscaledTime;
    if (S().output) S().output->Play(*this);
}

void AudioSource::Stop() {
    Record(*this, "stop");
    playing = false;
    if (S().output) S().output->Stop(*this);
}

bool AudioSource::isPlaying() const {
    if (S().output) return S().output->IsPlaying(*this);
    if (!playing) return false;
    if (loop || clipLength <= 0.0) return true;
    return Time::unscaledTime - playStart < clipLength;
}

void AudioSource::SettingsChanged() {
    if (S().output) S().output->Changed(*this);
}

void AudioSource::OnDisable() {
    // The sound ends with its object; the game did not ask for it, so nothing is recorded.
    playing = false;
    if (S().output) S().output->Stop(*this);
}

std::vector<AudioRecord> AudioSource::TakeRecord() { return TakeRecord(AudioKind::Effect); }

std::vector<AudioRecord> AudioSource::TakeRecord(AudioKind kind) {
    std::vector<AudioRecord> out;
    std::deque<Entry> kept;
    for (Entry& e : S().record) {
        if (e.kind == kind)
            out.push_back(std::move(e.record));
        else
            kept.push_back(std::move(e));
    }
    S().record = std::move(kept);
    return out;
}

void AudioSource::SetOutput(AudioOutput* output) { S().output = output; }
AudioOutput* AudioSource::output() { return S().output; }

void AudioSource::ResetForTests() { S() = AudioState(); }

}  // namespace Platform

namespace {
const Platform::ProcessState::SignUp kProcessState{"AudioSource", Platform::ProcessState::Order::Platform, &Platform::AudioSource::ResetForTests};
}  // namespace
