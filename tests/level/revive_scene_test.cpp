// Failure, revive and exits on the real level scene with the game's content, through the driver as a
// player would: the heart revive with its counter and animation, the taps that must not count during it,
// the advertisement revive, and the way home through an interstitial.
#include <gmock/gmock.h>

#include "support/level_session.h"

using App::Json;

namespace {

class ReviveScene : public TestSupport::LevelSession {
protected:
    // Level 1 failed on its first topic with `hearts` hearts: the game-over panel is up and has started.
    void FailWithHearts(int hearts) {
        Do({{"cmd", "prefs"}, {"set", {{"heart", hearts}, {"level0", 3}}}});
        Load(1, 0);
        ASSERT_TRUE(AnswerWrong());
        ASSERT_TRUE(TickUntil([&] { return Active("Canvas/panelGameOver"); }));
        Frames(1);
        Do({{"cmd", "events"}});
    }
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        const Json answer = Do({{"cmd", "events"}});
        for (const Json& e : answer["events"]) names.push_back(e["name"]);
        return names;
    }
    double TimeScale() { return State()["timeScale"].get<double>(); }
    std::string HeartCount() { return Find("Canvas/panelGameOver/ImgHeart/Text")["text"]; }
};

const char* const kReviveByHeart = "自_数量_用心复活次数";
const char* const kReviveByAd = "自_数量_用广告复活次数";

}  // namespace

TEST_F(ReviveScene, HeartReviveShowsOneHeartLessWhileTheLevelStandsStill) {
    FailWithHearts(3);
    EXPECT_EQ(HeartCount(), "3");
    Click("Canvas/panelGameOver/btnResurgence");
    Frames(1);
    EXPECT_EQ(HeartCount(), "2");
    EXPECT_EQ(TimeScale(), 0.0);
    EXPECT_TRUE(Active("Canvas/panelGameOver/ImgHeart/heartAminator"));
    const Json frozen = LevelState();
    Frames(20);
    EXPECT_EQ(LevelState()["timeTemp"], frozen["timeTemp"]);
    EXPECT_TRUE(Active("Canvas/panelGameOver"));

    // The animation runs on unscaled time; at its end the panel goes and the revive runs.
    ASSERT_TRUE(TickUntil([&] { return !Active("Canvas/panelGameOver"); }, 600));
    EXPECT_EQ(TimeScale(), 1.0);
    EXPECT_FALSE(Active("Canvas/panelWait"));
    ASSERT_TRUE(TickUntil([&] { return Active("Canvas/panelResurgence"); }, 600));
    EXPECT_EQ(TimeScale(), 0.0);
    const Json paused = LevelState();
    EXPECT_EQ(paused["noResurrection"], false);
    EXPECT_EQ(paused["topicLevel"], 0);
    Frames(30);
    EXPECT_EQ(LevelState()["timeTemp"], paused["timeTemp"]);
    Click("Canvas/panelResurgence/btnResurgence");
    Frames(2);
    EXPECT_EQ(TimeScale(), 1.0);
    EXPECT_EQ(LevelState()["controlSwitch"], true);
    EXPECT_THAT(EventNames(), ::testing::Contains(kReviveByHeart));
    EXPECT_EQ(State()["prefs"]["heart"], 2);
}

TEST_F(ReviveScene, TapsDuringTheHeartAnimationSpendNothingMoreAndFreezeNothing) {
    for (const char* second : {"btnResurgence", "btnClose", "btnKanGuangGao"}) {
        SCOPED_TRACE(second);
        FailWithHearts(3);
        const std::string path = std::string("Canvas/panelGameOver/") + second;
        ASSERT_TRUE(Active(path));  // the hub has loaded a rewarded video
        // Both taps before the same frame, then the second once more while the animation plays.
        Click("Canvas/panelGameOver/btnResurgence");
        Click(path);
        Frames(1);
        EXPECT_EQ(Send({{"cmd", "click"}, {"path", path}})["ok"], false);  // not interactable
        EXPECT_EQ(State()["adShowing"], nullptr);
        ASSERT_TRUE(TickUntil([&] { return Active("Canvas/panelResurgence"); }, 600));
        EXPECT_EQ(State()["prefs"]["heart"], 2);
        EXPECT_FALSE(Active("Canvas/panelWait"));
        const auto names = EventNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), kReviveByHeart), 1);
        EXPECT_EQ(std::count(names.begin(), names.end(), kReviveByAd), 0);
        Click("Canvas/panelResurgence/btnResurgence");
        Frames(2);
        EXPECT_EQ(TimeScale(), 1.0);
    }
}

TEST_F(ReviveScene, AdvertisementReviveComesWithTheRewardOnly) {
    FailWithHearts(0);
    EXPECT_FALSE(Active("Canvas/panelGameOver/btnResurgence"));
    Do({{"cmd", "ads"}, {"viewer", "close"}});
    Click("Canvas/panelGameOver/btnKanGuangGao");
    Frames(1);
    EXPECT_EQ(State()["adShowing"], "rewarded");
    Do({{"cmd", "wait"}, {"seconds", 3.5}});
    Frames(2);
    EXPECT_TRUE(Active("Canvas/panelGameOver"));  // closed early: no reward, nothing changes
    EXPECT_EQ(LevelState()["noResurrection"], true);

    // Watched to the end: the button stayed, and the next video has loaded meanwhile.
    Do({{"cmd", "ads"}, {"viewer", "watch"}});
    Click("Canvas/panelGameOver/btnKanGuangGao");
    Do({{"cmd", "wait"}, {"seconds", 3.5}});
    ASSERT_TRUE(TickUntil([&] { return Active("Canvas/panelResurgence"); }, 600));
    EXPECT_EQ(LevelState()["noResurrection"], false);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{kReviveByAd, kReviveByAd}));
    EXPECT_EQ(State()["prefs"]["heart"], 0);
}

TEST_F(ReviveScene, HomeFromTheSuccessPanelWaitsForTheInterstitial) {
    Do({{"cmd", "prefs"}, {"set", {{"level0", 3}}}});
    Load(1, 0);
    PlayToSuccess();
    Frames(1);
    Click("Canvas/panelSucceed/btnHome");
    Frames(2);
    EXPECT_EQ(State()["adShowing"], "interstitial");
    EXPECT_EQ(State()["scene"], "StartSpace");
    Do({{"cmd", "wait"}, {"seconds", 3.5}});
    Frames(2);
    EXPECT_EQ(State()["scene"], "MainMenu");
}
