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

struct AudioState {
    std::deque<AudioRecord> record;
    AudioOutput* output = nullptr;
};

AudioState& S() {
    static AudioState state;
    return state;
}

void Record(const std::string& label, const char* action) {
    auto& r = S().record;
    r.push_back({label, action});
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
    Record(label, "play");
    playing = true;
    playStart = Time::unscaledTime;
    if (S().output) S().output->Play(*this);
}

void AudioSource::Stop() {
    Record(label, "stop");
    playing = false;
    if (S().output) S().output->Stop(*this);
}

bool AudioSource::isPlaying() const {
    if (S().output) return S().output->IsPlaying(*this);
    if (!playing) return false;
    if (loop || clipLength <= 0.0) return true;
    return Time::unscaledTime - playStart < clipLength;
}

void AudioSource::OnDisable() {
    // The sound ends with its object; the game did not ask for it, so nothing is recorded.
    playing = false;
    if (S().output) S().output->Stop(*this);
}

std::vector<AudioRecord> AudioSource::TakeRecord() {
    auto& r = S().record;
    std::vector<AudioRecord> out(r.begin(), r.end());
    r.clear();
    return out;
}

void AudioSource::SetOutput(AudioOutput* output) { S().output = output; }
AudioOutput* AudioSource::output() { return S().output; }

void AudioSource::ResetForTests() { S() = AudioState(); }

}  // namespace Platform

namespace {
const Platform::ProcessState::SignUp kProcessState{"AudioSource", Platform::ProcessState::Order::Platform, &Platform::AudioSource::ResetForTests};
}  // namespace
