// The revive offer's edges on the real level scene, in both ad networks: a tap in the offer's last frame,
// an advertisement and a heart in one frame, and advertisements that end without a reward. Whatever
// happens, the level must not stay frozen, a revive costs one heart or one advertisement, and the way
// home reaches a running map.
#include <gmock/gmock.h>

#include "ads/ad_manager.h"
#include "platform/time.h"
#include "support/level_session.h"

using App::Json;

namespace {

constexpr const char* kPanel = "Canvas/panelGameOver";

// The network behind the advertisements: true for AdMob, false for Pangolin.
class ReviveOffer : public TestSupport::LevelSession, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        LevelSession::SetUp();
        Script::AD::AdManager::isGoogleVersion = GetParam();
    }

    // Level 2 failed with `hearts` hearts: returns once the game-over panel has become active.
    void Fail(int hearts) {
        Do({{"cmd", "prefs"}, {"set", {{"heart", hearts}, {"level0", 3}, {"level1", 3}}}});
        Load(2, 0);
        ASSERT_TRUE(AnswerWrong());
        ASSERT_TRUE(TickUntil([&] { return Active(kPanel); }));
    }
    // Frames from the panel's showing to its running out, left alone.
    int OfferFrames() {
        Fail(3);
        int frames = 0;
        while (Active(kPanel) && frames < 1000) {
            Frames(1);
            ++frames;
        }
        EXPECT_TRUE(Active("Canvas/panelWait"));
        return frames;
    }
    int Hearts() { return State()["prefs"]["heart"]; }
    double TimeScale() { return State()["timeScale"].get<double>(); }
    void WaitOutTheAdvertisement() {
        ASSERT_EQ(State()["adShowing"], "rewarded");
        ASSERT_TRUE(TickUntil([&] { return !State().contains("adShowing"); }, 1000));
    }
    // The revive completes: the continue panel within 8 s, then running play at time scale 1.
    void ExpectRevivedAndRunning() {
        ASSERT_TRUE(TickUntil([&] { return Active("Canvas/panelResurgence"); }, 480)) << "no revive";
        EXPECT_FALSE(Active("Canvas/panelWait"));
        EXPECT_EQ(LevelState()["noResurrection"], false);
        Frames(1);
        Click("Canvas/panelResurgence/btnResurgence");
        Frames(2);
        EXPECT_EQ(TimeScale(), 1.0);
        EXPECT_EQ(LevelState()["controlSwitch"], true);
    }
};

}  // namespace

TEST_P(ReviveOffer, HeartTapInTheLastFrameOfTheOfferRevives) {
    const int last = OfferFrames();
    // Delivered in the offer's last frame, when the frame's time (taken before the tap) runs it out.
    Fail(3);
    Frames(last - 1);
    ASSERT_TRUE(Active(kPanel));
    Click(std::string(kPanel) + "/btnResurgence");
    Frames(1);
    EXPECT_TRUE(Active(kPanel));  // held while the heart animation plays
    EXPECT_EQ(TimeScale(), 0.0);
    ExpectRevivedAndRunning();
    EXPECT_EQ(Hearts(), 2);
}

TEST_P(ReviveOffer, AdvertisementTapInTheLastFrameOfTheOfferRevivesWithItsReward) {
    const int last = OfferFrames();
    Fail(3);
    Frames(last - 1);
    Click(std::string(kPanel) + "/btnKanGuangGao");
    Frames(1);
    WaitOutTheAdvertisement();
    Frames(1);  // the reward's frame
    EXPECT_FALSE(Active("Canvas/panelWait"));
    ExpectRevivedAndRunning();
    EXPECT_EQ(Hearts(), 3);
}

TEST_P(ReviveOffer, AdvertisementAndHeartTogetherCostOnlyTheAdvertisement) {
    // Two fingers in one frame, and a heart tap queued for the frame that delivers the reward.
    for (const bool heartAfterTheAd : {false, true}) {
        SCOPED_TRACE(heartAfterTheAd ? "heart in the reward's frame" : "heart in the ad's frame");
        Fail(3);
        Frames(30);
        Click(std::string(kPanel) + "/btnKanGuangGao");
        if (!heartAfterTheAd) Send({{"cmd", "click"}, {"path", std::string(kPanel) + "/btnResurgence"}});
        Frames(1);
        WaitOutTheAdvertisement();
        if (heartAfterTheAd) Click(std::string(kPanel) + "/btnResurgence");
        Frames(1);
        EXPECT_FALSE(Active(kPanel));
        EXPECT_EQ(TimeScale(), 1.0);
        ExpectRevivedAndRunning();
        EXPECT_EQ(Hearts(), 3);
    }
}

TEST_P(ReviveOffer, AdvertisementWithoutRewardLeavesTheOfferRunning) {
    const int last = OfferFrames();
    for (const char* viewer : {"close", "skip", "fail"}) {
        for (const bool giveUp : {false, true}) {
            SCOPED_TRACE(std::string(viewer) + (giveUp ? ", then give up" : ", then run out"));
            // A video that failed to play is asked for again (AdMob loads on that question).
            ASSERT_TRUE(TickUntil([] { return Script::AD::AdManager::GetInstance()->IsRewardAdLoaded(); }, 600));
            Fail(3);
            Do({{"cmd", "ads"}, {"viewer", viewer}});
            Frames(100);
            Click(std::string(kPanel) + "/btnKanGuangGao");
            Frames(1);
            WaitOutTheAdvertisement();
            Frames(1);
            ASSERT_TRUE(Active(kPanel));
            EXPECT_EQ(TimeScale(), 1.0);
            if (giveUp) {
                Click(std::string(kPanel) + "/btnClose");
                Frames(1);
                EXPECT_TRUE(Active("Canvas/panelWait"));
            } else {
                // The countdown went on from where it stood: neither restarted nor run out meanwhile.
                int frames = 0;
                while (Active(kPanel) && frames < 1000) {
                    Frames(1);
                    ++frames;
                }
                EXPECT_NEAR(frames, last - 102, 2);
                EXPECT_TRUE(Active("Canvas/panelWait"));
            }
            EXPECT_FALSE(Active(kPanel));
            EXPECT_EQ(Hearts(), 3);
            EXPECT_EQ(TimeScale(), 1.0);
            EXPECT_EQ(LevelState()["noResurrection"], true);
        }
    }
}

TEST_P(ReviveOffer, HomeAfterAFrozenLevelReachesAMapThatSteps) {
    Fail(0);
    Click(std::string(kPanel) + "/btnClose");
    Frames(1);
    // The clock frozen as a level left behind a heart animation would leave it.
    Platform::Time::timeScale = 0.0f;
    Click("Canvas/panelWait/btnHome");
    ASSERT_TRUE(TickUntil([&] { return State()["scene"] == "MainMenu"; }, 600));
    Frames(2);
    EXPECT_EQ(TimeScale(), 1.0);
    Do({{"cmd", "swipe"}, {"dir", "left"}});
    Frames(1);
    EXPECT_TRUE(TickUntil([&] { return State()["menu"]["controlSwitch"] == true; }, 120)) << "the page step never ended";
}

INSTANTIATE_TEST_SUITE_P(BothNetworks, ReviveOffer, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AdMob" : "Pangolin"; });
