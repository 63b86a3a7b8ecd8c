// The sound player: each method reaches its own source, sound off touches nothing, and the player made
// by the first visit to the menu keeps serving after later visits. Its music: the scene's loop, faded
// across a change of scene, kept across a reload of the same scene, below every effect, gone the moment
// sound is switched off and back when it is switched on.
#include "audio/music_control.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/data_manager.h"
#include "platform/player_prefs.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"
#include "scenes/music_control_object.h"
#include "support/ui_world.h"

using namespace Platform;

namespace {

class MusicControlTest : public TestSupport::UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        SceneManager::Register("Menu", [] { Scenes::BuildMusicControl(); });
        SceneManager::Register("Elsewhere", [] { GameObject::Create("Room"); });
        SceneManager::LoadScene("Menu");
        Tick();
        AudioSource::TakeRecord();
    }

    static int CountObjects(const std::string& name) {
        int n = 0;
        for (GameObject* root : Engine::Roots())
            if (root->name == name) ++n;
        return n;
    }
};

struct SoundCase {
    void (MusicControl::*method)();
    AudioRecord expected;
};

const SoundCase kCases[] = {
    {&MusicControl::OnClickButtonPlaySound, {"buttonSound", "play"}},
    {&MusicControl::DaoJiShiPlaySound, {"daoJiShi", "play"}},
    {&MusicControl::DaoJiShiStopSound, {"daoJiShi", "stop"}},
    {&MusicControl::PaoPlaySound, {"paoSound", "play"}},
    {&MusicControl::PaoStopSound, {"paoSound", "stop"}},
    {&MusicControl::DiePlaySound, {"die", "play"}},
    {&MusicControl::SucceedPlaySound, {"succeedSound", "play"}},
    {&MusicControl::ShengJiPlaySound, {"shengJiiSound", "play"}},
    {&MusicControl::HuaDongPlaySound, {"huaDongSound", "play"}},
};

}  // namespace

TEST_F(MusicControlTest, EachMethodPlaysOrStopsItsOwnSource) {
    MusicControl* music = MusicControl::Instance();
    ASSERT_NE(music, nullptr);
    for (const SoundCase& c : kCases) {
        (music->*c.method)();
        EXPECT_EQ(AudioSource::TakeRecord(), std::vector<AudioRecord>{c.expected}) << c.expected.label;
    }
    // The looping sources are the two that get stopped; each source has a real clip.
    EXPECT_TRUE(music->paoSound->loop);
    EXPECT_TRUE(music->daoJiShi->loop);
    EXPECT_FALSE(music->buttonSound->loop);
}

// The lengths the headless game times the clips by are those of the committed files.
TEST_F(MusicControlTest, EverySourceHasItsClipAndItsLength) {
    MusicControl* music = MusicControl::Instance();
    for (AudioSource* s : {music->buttonSound, music->daoJiShi, music->paoSound, music->die, music->succeedSound,
                           music->shengJiiSound, music->huaDongSound, music->mapMusic, music->levelMusic}) {
        const auto clip = Resources::LoadSound(s->clip);
        ASSERT_TRUE(clip) << s->label << ": " << s->clip;
        EXPECT_NEAR(s->clipLength, static_cast<double>(clip->frames()) / clip->rate, 0.01) << s->label;
    }
}

TEST_F(MusicControlTest, SoundOffTouchesNoSourceStopsIncluded) {
    MusicControl* music = MusicControl::Instance();
    music->PaoPlaySound();
    AudioSource::TakeRecord();
    DataManager::Instance()->noMute = false;
    for (const SoundCase& c : kCases) (music->*c.method)();
    EXPECT_TRUE(AudioSource::TakeRecord().empty());
    // The running loop started before the switch goes on: not even its stop reached it.
    EXPECT_TRUE(music->paoSound->isPlaying());
}

TEST_F(MusicControlTest, FirstPlayerOutlivesLaterMenusAndItsClickIsNotCutOff) {
    MusicControl* first = MusicControl::Instance();
    first->OnClickButtonPlaySound();
    SceneManager::LoadScene("Elsewhere");
    Tick();
    EXPECT_EQ(MusicControl::Instance(), first);
    EXPECT_EQ(first->gameObject()->scene(), "DontDestroyOnLoad");

    // Back to the menu, whose builder makes a second player: the first stays, the copy goes.
    first->OnClickButtonPlaySound();
    SceneManager::LoadScene("Menu");
    Tick();
    EXPECT_EQ(MusicControl::Instance(), first);
    EXPECT_EQ(CountObjects("MusicControl"), 1);
    EXPECT_TRUE(first->buttonSound->isPlaying());
    first->PaoPlaySound();
    EXPECT_EQ(AudioSource::TakeRecord().back(), (AudioRecord{"paoSound", "play"}));
}

namespace {

// The real scenes' names, each with nothing in it but, for the menu, the player.
class MusicLoops : public TestSupport::UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        SceneManager::Register("MainMenu", [] { Scenes::BuildMusicControl(); });
        SceneManager::Register("StartSpace", [] { GameObject::Create("Room"); });
        SceneManager::Register("Elsewhere", [] { GameObject::Create("Room"); });
        Load("MainMenu");
        Seconds(MusicControl::kFadeInSeconds);
    }

    static MusicControl* M() { return MusicControl::Instance(); }
    // Loads the scene and runs its first frame.
    static void Load(const std::string& scene) {
        SceneManager::LoadScene(scene);
        Tick();
    }
    static void Seconds(double seconds) { Tick(static_cast<int>(std::ceil(seconds * 60.0)) + 1); }
    static std::vector<AudioRecord> TakeMusic() { return AudioSource::TakeRecord(AudioKind::Music); }
    static bool Full(const AudioSource* loop) {
        return loop->isPlaying() && loop->volume == MusicControl::kMusicVolume;
    }
};

const std::vector<AudioRecord> kNone;

}  // namespace

TEST_F(MusicLoops, EachSceneHasItsLoopBelowEveryEffectAndApartFromThem) {
    EXPECT_EQ(M()->MusicFor("MainMenu"), M()->mapMusic);
    EXPECT_EQ(M()->MusicFor("StartSpace"), M()->levelMusic);
    EXPECT_EQ(M()->MusicFor("Elsewhere"), nullptr);

    EXPECT_EQ(TakeMusic(), (std::vector<AudioRecord>{{"mapMusic", "play"}}));
    EXPECT_TRUE(AudioSource::TakeRecord().empty()) << "music in the effects' record";
    EXPECT_EQ(M()->music(), M()->mapMusic);
    EXPECT_TRUE(Full(M()->mapMusic));
    EXPECT_FALSE(M()->levelMusic->isPlaying());
    for (AudioSource* loop : {M()->mapMusic, M()->levelMusic}) {
        EXPECT_TRUE(loop->loop) << loop->label;
        EXPECT_EQ(loop->kind, AudioKind::Music) << loop->label;
    }
    for (AudioSource* effect : {M()->buttonSound, M()->daoJiShi, M()->paoSound, M()->die, M()->succeedSound,
                                M()->shengJiiSound, M()->huaDongSound}) {
        EXPECT_EQ(effect->kind, AudioKind::Effect) << effect->label;
        EXPECT_LT(MusicControl::kMusicVolume, effect->volume * 0.5f) << effect->label;
    }
}

TEST_F(MusicLoops, ASceneChangeCrossFadesAndAReloadKeepsTheLoopGoing) {
    TakeMusic();
    Load("StartSpace");
    EXPECT_EQ(TakeMusic(), (std::vector<AudioRecord>{{"levelMusic", "play"}}));
    EXPECT_EQ(M()->music(), M()->levelMusic);
    // Halfway: both sound, the map's on its way down, the level's on its way up.
    Seconds(MusicControl::kCrossFadeSeconds / 2);
    EXPECT_TRUE(M()->mapMusic->isPlaying());
    EXPECT_GT(M()->mapMusic->volume, 0.0f);
    EXPECT_LT(M()->mapMusic->volume, MusicControl::kMusicVolume);
    EXPECT_GT(M()->levelMusic->volume, 0.0f);
    EXPECT_LT(M()->levelMusic->volume, MusicControl::kMusicVolume);
    EXPECT_EQ(TakeMusic(), kNone);
    Seconds(MusicControl::kCrossFadeSeconds / 2);
    EXPECT_EQ(TakeMusic(), (std::vector<AudioRecord>{{"mapMusic", "stop"}}));
    EXPECT_FALSE(M()->mapMusic->isPlaying());
    EXPECT_TRUE(Full(M()->levelMusic));

    // "Again": the same scene once more, and its loop goes on untouched.
    Load("StartSpace");
    Seconds(1);
    EXPECT_EQ(TakeMusic(), kNone);
    EXPECT_TRUE(Full(M()->levelMusic));

    // Home again (the menu builds a player of its own, which goes at once), then a scene with no loop.
    Load("MainMenu");
    Seconds(MusicControl::kCrossFadeSeconds);
    EXPECT_EQ(TakeMusic(), (std::vector<AudioRecord>{{"mapMusic", "play"}, {"levelMusic", "stop"}}));
    EXPECT_TRUE(Full(M()->mapMusic));
    Load("Elsewhere");
    Seconds(MusicControl::kCrossFadeSeconds);
    EXPECT_EQ(TakeMusic(), (std::vector<AudioRecord>{{"mapMusic", "stop"}}));
    EXPECT_EQ(M()->music(), nullptr);
}

TEST_F(MusicLoops, BackWithinTheFadeTheLoopOnItsWayOutComesBackWithoutRestarting) {
    TakeMusic();
    Load("StartSpace");
    Seconds(MusicControl::kCrossFadeSeconds / 3);
    Load("MainMenu");
    Seconds(MusicControl::kCrossFadeSeconds);
    EXPECT_EQ(TakeMusic(), (std::vector<AudioRecord>{{"levelMusic", "play"}, {"levelMusic", "stop"}}));
    EXPECT_TRUE(Full(M()->mapMusic));

    // Through a third scene in the middle of a fade: the loop already fading out goes at once.
    Load("StartSpace");
    Tick(2);
    Load("Elsewhere");
    EXPECT_EQ(TakeMusic(), (std::vector<AudioRecord>{{"levelMusic", "play"}, {"mapMusic", "stop"}}));
    Seconds(MusicControl::kCrossFadeSeconds);
    EXPECT_EQ(TakeMusic(), (std::vector<AudioRecord>{{"levelMusic", "stop"}}));
}

TEST_F(MusicLoops, TheSoundSwitchSilencesAndResumesTheMusicAtOnce) {
    TakeMusic();
    DataManager::Instance()->noMute = false;
    Tick();
    EXPECT_EQ(TakeMusic(), (std::vector<AudioRecord>{{"mapMusic", "stop"}}));
    EXPECT_FALSE(M()->mapMusic->isPlaying());
    EXPECT_EQ(M()->music(), nullptr);
    // Silent it stays, across scene changes too.
    Load("StartSpace");
    Seconds(1);
    EXPECT_EQ(TakeMusic(), kNone);

    DataManager::Instance()->noMute = true;
    Tick();
    EXPECT_EQ(TakeMusic(), (std::vector<AudioRecord>{{"levelMusic", "play"}}));
    EXPECT_GT(M()->levelMusic->volume, 0.0f);
    Seconds(MusicControl::kFadeInSeconds);
    EXPECT_TRUE(Full(M()->levelMusic));

    // Switched off in the middle of a cross-fade: both loops stop in that frame.
    Load("MainMenu");
    Tick(3);
    TakeMusic();
    DataManager::Instance()->noMute = false;
    Tick();
    const auto stops = TakeMusic();
    EXPECT_EQ(stops.size(), 2u);
    EXPECT_FALSE(M()->mapMusic->isPlaying());
    EXPECT_FALSE(M()->levelMusic->isPlaying());
}

namespace {

// An output whose music never sounds, as when its file has not arrived yet.
struct SilentOutput : AudioOutput {
    int plays = 0;
    void Play(const AudioSource&) override { ++plays; }
    void Stop(const AudioSource&) override {}
    bool IsPlaying(const AudioSource&) const override { return false; }
    void Released(const AudioSource&) override {}
};

}  // namespace

TEST_F(MusicLoops, ALoopThatDoesNotSoundIsTriedAgainNowAndThen) {
    SilentOutput output;
    AudioSource::SetOutput(&output);
    TakeMusic();
    Load("StartSpace");
    EXPECT_EQ(output.plays, 1);
    Seconds(MusicControl::kRetrySeconds - 0.1);
    EXPECT_EQ(output.plays, 1);
    Seconds(0.2);
    EXPECT_EQ(output.plays, 2);
    Seconds(MusicControl::kRetrySeconds * 2);
    EXPECT_EQ(output.plays, 4);
    AudioSource::SetOutput(nullptr);
}
