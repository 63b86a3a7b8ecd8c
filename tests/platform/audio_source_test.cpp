#include "platform/audio_source.h"

#include "support/ui_world.h"

using namespace Platform;

namespace {

class AudioSourceTest : public TestSupport::UIWorld {};

struct FakeOutput : AudioOutput {
    std::vector<std::string> calls;
    bool sounding = false;
    void Play(const AudioSource& s) override {
        calls.push_back("play " + s.clip);
        sounding = true;
    }
    void Stop(const AudioSource& s) override {
        calls.push_back("stop " + s.clip);
        sounding = false;
    }
    bool IsPlaying(const AudioSource&) const override { return sounding; }
    void Released(const AudioSource& s) override { calls.push_back("released " + s.clip); }
    void Changed(const AudioSource& s) override { calls.push_back("volume " + std::to_string(s.volume)); }
};

AudioSource* MakeSource(const std::string& label, const std::string& clip) {
    auto* s = GameObject::Create(label)->AddComponent<AudioSource>();
    s->label = label;
    s->clip = clip;
    return s;
}

TEST_F(AudioSourceTest, RecordsEveryPlayAndStopSinceTheLastTake) {
    auto* pao = MakeSource("paoSound", "Audio/pao");
    auto* button = MakeSource("buttonSound", "Audio/button");
    pao->loop = true;
    pao->Play();
    button->Play();
    pao->Stop();
    pao->Stop();  // a stop of a silent source is still what the game asked for
    EXPECT_EQ(AudioSource::TakeRecord(), (std::vector<AudioRecord>{{"paoSound", "play"},
                                                                   {"buttonSound", "play"},
                                                                   {"paoSound", "stop"},
                                                                   {"paoSound", "stop"}}));
    EXPECT_TRUE(AudioSource::TakeRecord().empty());

    // A source on a hidden object does not play, with a line saying so.
    button->gameObject()->SetActive(false);
    button->Play();
    EXPECT_TRUE(AudioSource::TakeRecord().empty());
    EXPECT_EQ(Log::TakeCaptured().size(), 1u);
}

TEST_F(AudioSourceTest, MusicIsRecordedApartFromTheEffects) {
    auto* click = MakeSource("buttonSound", "Audio/click");
    auto* map = MakeSource("mapMusic", "Audio/Music/map");
    map->kind = AudioKind::Music;
    map->Play();
    click->Play();
    map->Stop();
    click->Stop();
    map->Play();
    EXPECT_EQ(AudioSource::TakeRecord(), (std::vector<AudioRecord>{{"buttonSound", "play"}, {"buttonSound", "stop"}}));
    // Taking the effects leaves the music's record whole, in its order.
    EXPECT_EQ(AudioSource::TakeRecord(AudioKind::Music),
              (std::vector<AudioRecord>{{"mapMusic", "play"}, {"mapMusic", "stop"}, {"mapMusic", "play"}}));
    EXPECT_TRUE(AudioSource::TakeRecord(AudioKind::Music).empty());
}

TEST_F(AudioSourceTest, IsPlayingFollowsLoopAndClipLengthWithoutAnOutput) {
    auto* looped = MakeSource("daoJiShi", "Audio/count");
    looped->loop = true;
    auto* once = MakeSource("die", "Audio/die");
    once->clipLength = 0.5;
    looped->Play();
    once->Play();
    Tick(20, 0.1);
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_FALSE(once->isPlaying());
    looped->gameObject()->SetActive(false);  // hiding the object silences it, unrecorded
    EXPECT_FALSE(looped->isPlaying());
    EXPECT_EQ(AudioSource::TakeRecord().size(), 2u);
}

TEST_F(AudioSourceTest, OutputHearsPlaysStopsAndDestruction) {
    FakeOutput out;
    AudioSource::SetOutput(&out);
    auto* s = MakeSource("succeedSound", "Audio/win");
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->volume = 0.5f;  // a fade's step reaches the sounding source
    s->SettingsChanged();
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    GameObject::Destroy(s->gameObject());
    Tick();
    // Destruction deactivates first (a stop), then the output forgets the source.
    EXPECT_EQ(out.calls, (std::vector<std::string>{"play Audio/win", "volume " + std::to_string(0.5f), "stop Audio/win",
                                                   "stop Audio/win", "released Audio/win"}));
    AudioSource::SetOutput(nullptr);
}

}  // namespace
