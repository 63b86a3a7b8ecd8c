// The sound player: each method reaches its own source, sound off touches nothing, and the player made
// by the first visit to the menu keeps serving after later visits.
#include "audio/music_control.h"

#include <gtest/gtest.h>

#include "core/data_manager.h"
#include "platform/player_prefs.h"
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
    for (AudioSource* s : {music->buttonSound, music->daoJiShi, music->paoSound, music->die, music->succeedSound,
                           music->shengJiiSound, music->huaDongSound})
        EXPECT_EQ(s->clip.rfind("Audio/", 0), 0u) << s->label;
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
