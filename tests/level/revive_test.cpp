// Failure and revive: the game-over panel's countdown, the heart revive chain through the heart
// counter, the advertisement revive, the continue panel, giving up, and the time-out panel's buttons.
#include "level/panel_game_over.h"

#include "level_fixture.h"

using namespace Platform;
using TestSupport::LevelTest;

namespace {

// Fixture for failed levels. Its helpers leave the level at the game-over panel and build on the
// simulated clock, so a test must call them in order: load a video if it needs one, fail the
// level, then tap. The hearts and the loaded video at the moment of death decide which panel and
// which buttons come up.
class Revive : public LevelTest {
protected:
    // Level 1 (or `level`) played to its first failure with `hearts` hearts: the game-over panel is up.
    void FailWithHearts(int hearts, int level = 1) {
        // Set before the level is played, because the death picks the panel by it. With 0 hearts
        // and no loaded video the wait panel comes instead and the assertion below fails, so a
        // caller passing 0 must run LoadRewardedVideo first.
        Data()->heart = hearts;
        PlayToCentre(level);
        DieAndWaitForPanels();
        ASSERT_TRUE(Shown(L().hud->panelGameOver));
        // The run and the death have already recorded events and sounds, such as the start of the
        // panel's countdown sound. Dropping both lets the tests compare complete lists of what
        // follows.
        Services::FirebaseAnalytics::TakeEvents();
        AudioSource::TakeRecord();
    }
    // Sets the simulated network to always fill, asks for a video and waits 0.1 s beyond the load
    // latency. Call it before the failure so that the advertisement button is shown with the
    // panel.
    static void LoadRewardedVideo() {
        Services::AdSimulation::fill = Services::AdFill::Always;
        Script::AD::AdManager::GetInstance()->LoadRewardAd();
        Seconds(Services::AdSimulation::latency + 0.1);
        ASSERT_TRUE(Script::AD::AdManager::GetInstance()->IsRewardAdLoaded());
    }
    // From a started revive to the continue panel: the revive animation, then the run back.
    static void WaitForContinuePanel() { Seconds(2.0 + 0.5); }

    // The runner holds two figures: child 0 is the living one, child 1 the fallen one. A revive
    // swaps them when its two-second animation ends, not when it starts.
    static bool DeadFigureShown() { return L().runner->transform()->GetChild(1)->gameObject()->activeSelf(); }
};

}  // namespace

TEST_F(Revive, HeartReviveChainFreezesThePanelAndResumesOnlyThroughTheContinuePanel) {
    FailWithHearts(3);
    EXPECT_EQ(L().heartText->text(), "3");
    Seconds(1);
    Click(L().gameOver->btnResurgence);
    // The counter shows the heart already spent while the animation plays with the level frozen.
    EXPECT_EQ(Data()->heart, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("heart"), 2);
    EXPECT_EQ(L().heartText->text(), "2");
    EXPECT_TRUE(Shown(L().heartAnimation));
    EXPECT_EQ(Time::timeScale, 0.0f);
    const float panelLeft = L().gameOver->time;
    // Seconds keeps advancing unscaled time although the time scale is 0, so this stops 0.1 s
    // short of the animation's end. The panel's own countdown must not have moved in all that
    // time.
    Seconds(TestSupport::kHeartAnimationSeconds - 0.1);
    EXPECT_FLOAT_EQ(L().gameOver->time, panelLeft);
    EXPECT_TRUE(Shown(L().hud->panelGameOver));

    // The animation ends on unscaled time: the panel goes and the runner revives.
    Seconds(0.2);
    EXPECT_FALSE(Shown(L().heartAnimation));
    EXPECT_FALSE(Shown(L().hud->panelGameOver));
    EXPECT_FALSE(Shown(L().hud->panelWait));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(L().runner->animationDie->GetBool("fuhuo"));
    EXPECT_EQ(AudioSource::TakeRecord(), (std::vector<AudioRecord>{{"buttonSound", "play"}, {"daoJiShi", "stop"}}));

    WaitForContinuePanel();
    EXPECT_FALSE(DeadFigureShown());
    EXPECT_FALSE(L().game->noResurrection);
    // The revive returns to the topic that was failed. Here that is the first one, so the index is
    // still 0.
    EXPECT_EQ(L().game->topicLevel, 0);
    EXPECT_EQ(RunnerAt(), L().centerPos->position());
    EXPECT_TRUE(Shown(L().hud->panelResurgence));
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_FLOAT_EQ(L().hud->countdownLeft(), L().hud->countdownTime());  // a full countdown, not running

    // Nothing runs before the continue panel is clicked.
    SwipeUp();
    // With the time scale at 0, neither the swipe nor a whole second may change the topic or the
    // countdown.
    Seconds(1);
    EXPECT_EQ(L().game->topicLevel, 0);
    EXPECT_FLOAT_EQ(L().hud->countdownLeft(), L().hud->countdownTime());
    Click(L().resurgence->btnResurgence);
    EXPECT_FALSE(Shown(L().hud->panelResurgence));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(L().game->controlSwitch);
    Tick(2);
    EXPECT_LT(L().hud->countdownLeft(), L().hud->countdownTime());
    SwipeUp();
    // A run to the door takes 0.4 s and the run back in about as long, so 0.9 s covers the
    // complete answer.
    Seconds(0.9);
    EXPECT_EQ(L().game->topicLevel, 1);

    const auto names = EventNames();
    EXPECT_EQ(Count(names, TestSupport::kReviveByHeart), 1);
}

TEST_F(Revive, OnceTheHeartIsSpentThePanelTakesNoFurtherTap) {
    // A second tap of any button during the heart animation: one heart spent, the revive goes on, the
    // clock comes back.
    struct Case {
        const char* name;
        // A pointer to member, because the table is filled before the level of each case is
        // played. It is resolved against that level's panel inside the loop.
        Button* PanelGameOver::*second;
    };
    const Case cases[] = {
        {"double tap", &PanelGameOver::btnResurgence},
        {"give up", &PanelGameOver::btnClose},
        {"advertisement", &PanelGameOver::btnKanGuangGao},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRewardedVideo();
        FailWithHearts(3);
        ASSERT_TRUE(Shown(L().gameOver->btnKanGuangGao->gameObject()));
        Button* second = L().gameOver->*c.second;
        // Both taps in one frame, and the second again a frame later.
        Input::QueueClick(L().gameOver->btnResurgence->gameObject());
        // Clicks are handled in the order queued, so the heart is already spent when this one
        // arrives. In the double tap case the heart button is hit three times in all: if each tap
        // counted, 3 hearts would drop to 0 instead of 2.
        Input::QueueClick(second->gameObject());
        Tick();
        Click(second);
        EXPECT_EQ(Data()->heart, 2);
        EXPECT_FALSE(Services::AdSimulation::Showing().has_value());
        EXPECT_TRUE(Shown(L().hud->panelGameOver));
        Seconds(TestSupport::kHeartAnimationSeconds + 0.1);
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_FALSE(Shown(L().hud->panelWait));
        WaitForContinuePanel();
        EXPECT_TRUE(Shown(L().hud->panelResurgence));
        const auto names = EventNames();
        EXPECT_EQ(Count(names, TestSupport::kReviveByHeart), 1);
        EXPECT_EQ(Count(names, TestSupport::kReviveByAd), 0);

        // The next showing takes taps again.
        Click(L().resurgence->btnResurgence);
        // Two hearts are left, so this second death brings the game-over panel up again. It shows
        // that the lock on the buttons ends with the revive and does not outlast it.
        DieAndWaitForPanels();
        ASSERT_TRUE(Shown(L().hud->panelGameOver));
        EXPECT_TRUE(L().gameOver->btnClose->interactable);
        Click(L().gameOver->btnClose);
        EXPECT_TRUE(Shown(L().hud->panelWait));
        SetUp();  // a fresh process
    }
}

TEST_F(Revive, AdvertisementReviveOnlyOnTheReward) {
    // Must come before the failure: with no hearts, the loaded video is what makes the game-over
    // panel appear at all.
    LoadRewardedVideo();
    FailWithHearts(0);
    EXPECT_FALSE(Shown(L().gameOver->btnResurgence->gameObject()));
    ASSERT_TRUE(Shown(L().gameOver->btnKanGuangGao->gameObject()));

    // Closed early: no reward, the panel stays as it was.
    Services::AdSimulation::viewer = Services::AdViewer::Close;
    Log::TakeCaptured();
    Click(L().gameOver->btnKanGuangGao);
    // The event is recorded by the tap itself, before the video ends and whether or not a reward
    // follows.
    EXPECT_EQ(EventNames(), std::vector<std::string>{TestSupport::kReviveByAd});
    bool showLine = false;
    for (const LogLine& line : Log::TakeCaptured()) showLine = showLine || line.text == "转到激励视频广告";
    EXPECT_TRUE(showLine);
    // Waits past the full length of the video, so the panel still being up afterwards means that
    // no reward came, not that the video is still playing.
    Seconds(Services::AdSimulation::length + 0.2);
    Tick(2);
    EXPECT_TRUE(Shown(L().hud->panelGameOver));
    EXPECT_FALSE(L().runner->animationDie->GetBool("fuhuo"));

    // Watched to the end, once the next video has loaded.
    Seconds(Services::AdSimulation::latency + 0.1);
    ASSERT_TRUE(Script::AD::AdManager::GetInstance()->IsRewardAdLoaded());
    Services::AdSimulation::viewer = Services::AdViewer::Watch;
    Click(L().gameOver->btnKanGuangGao);
    Seconds(Services::AdSimulation::length + 0.2);
    Tick(2);
    EXPECT_FALSE(Shown(L().hud->panelGameOver));
    EXPECT_TRUE(L().runner->animationDie->GetBool("fuhuo"));
    WaitForContinuePanel();
    EXPECT_TRUE(Shown(L().hud->panelResurgence));
    EXPECT_FALSE(L().game->noResurrection);
    EXPECT_EQ(Data()->heart, 0);
}

TEST_F(Revive, ReviveEventsAreSentEvenWhenHeartOrVideoIsMissing) {
    // Starts with one heart because without a heart or a video the panel would never open. The
    // heart is then taken away behind the panel's back, which leaves its heart button visible and
    // tappable.
    FailWithHearts(1);
    // Both gone by the time of the taps (the advertisement button forced into view).
    Data()->heart = 0;
    L().gameOver->btnKanGuangGao->gameObject()->SetActive(true);
    Click(L().gameOver->btnResurgence);
    Click(L().gameOver->btnKanGuangGao);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{TestSupport::kReviveByHeart, TestSupport::kReviveByAd}));
    bool noAdLine = false;
    for (const LogLine& line : Log::TakeCaptured()) noAdLine = noAdLine || line.text == "没有广告";
    EXPECT_TRUE(noAdLine);
    EXPECT_TRUE(Shown(L().hud->panelGameOver));
    EXPECT_EQ(Time::timeScale, 1.0f);
    // The tap was counted as an event but began no animation. Otherwise the clock would stand at 0
    // and the panel would refuse further taps.
    EXPECT_FALSE(L().gameOver->heartReviveBegun());
}

TEST_F(Revive, ReviveOnASecondHalfRestartsAtItsFirstHalf) {
    Data()->heart = 1;
    // Level 2 has three topics: up, then right, then left, the last two forming a pair. Two right
    // answers bring the index to 2, the death happens there, and the revive must go back to 1 so
    // that the pair is played from its start.
    PlayToCentre(2);
    SwipeUp();
    Seconds(0.9);
    SwipeRight();
    Seconds(0.9);
    ASSERT_EQ(L().game->topicLevel, 2);
    DieAndWaitForPanels();
    EXPECT_EQ(L().hud->Txt_Numerator->text(), "1");  // the third of three topics still open
    Click(L().gameOver->btnResurgence);
    Seconds(TestSupport::kHeartAnimationSeconds + 0.1);
    WaitForContinuePanel();
    EXPECT_EQ(L().game->topicLevel, 1);
    EXPECT_EQ(L().hud->txtTopic->text(), "Go right, then");
    Click(L().resurgence->btnResurgence);
    SwipeRight();
    Seconds(0.9);
    SwipeLeft();
    // Half a second is enough here: an answer counts on reaching the door after 0.4 s, and the
    // success panel does not wait for the run back.
    Seconds(0.5);
    EXPECT_TRUE(Shown(L().hud->panelSucceed, "img_Blue"));
    EXPECT_FALSE(Shown(L().hud->panelSucceed, "img_Yeall"));
}

TEST_F(Revive, SecondFailureReopensThePanelWithAFreshCountdown) {
    FailWithHearts(2);
    // Uses up 3 of the panel's 5 seconds. A countdown that merely went on would show about 2 at
    // the second failure, so a value above 4.9 proves a restart. Two hearts are needed so that one
    // is left to show the heart button again.
    Seconds(3);
    Click(L().gameOver->btnResurgence);
    Seconds(TestSupport::kHeartAnimationSeconds + 0.1);
    WaitForContinuePanel();
    Click(L().resurgence->btnResurgence);
    AudioSource::TakeRecord();
    DieAndWaitForPanels();
    EXPECT_TRUE(Shown(L().hud->panelGameOver));
    EXPECT_GT(L().gameOver->time, 4.9f);
    EXPECT_TRUE(Shown(L().gameOver->btnResurgence->gameObject()));
    EXPECT_EQ(AudioSource::TakeRecord().back(), (AudioRecord{"daoJiShi", "play"}));
}

TEST_F(Revive, GivingUpOrLettingThePanelRunOutLeadsToTheWaitPanel) {
    for (const bool giveUp : {true, false}) {
        SCOPED_TRACE(giveUp ? "give up" : "run out");
        FailWithHearts(1);
        if (giveUp) {
            Click(L().gameOver->btnClose);
        } else {
            // The countdown lasts 5 s: at 4.9 s the panel must still be up, and at 5.1 s it must
            // be gone.
            Seconds(4.9);
            EXPECT_TRUE(Shown(L().hud->panelGameOver));
            Seconds(0.2);
        }
        EXPECT_FALSE(Shown(L().hud->panelGameOver));
        EXPECT_TRUE(Shown(L().hud->panelWait));
        std::vector<AudioRecord> sounds{{"daoJiShi", "stop"}};
        if (giveUp) sounds.insert(sounds.begin(), {"buttonSound", "play"});
        EXPECT_EQ(AudioSource::TakeRecord(), sounds);
        EXPECT_EQ(Data()->heart, 1);
        EXPECT_EQ(Time::timeScale, 1.0f);
        SetUp();  // a fresh process
    }
}

TEST_F(Revive, HeartPlayReachesNoInactiveCounter) {
    PlayToCentre(1);
    // The game-over panel has not been shown in this level, so its heart counter is inactive. A
    // counter that heard this would freeze the clock with no visible animation to release it.
    Utils::Event::EventCenter::Broadcast(Utils::Event::EventTypeGame::HeartPlay);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Shown(L().heartAnimation));
}

TEST_F(Revive, AHiddenGameOverPanelHearsNoHeartAnimation) {
    // Shown once and given up: neither the counter nor the panel listens any more, so a heart animation
    // played elsewhere freezes nothing and revives nobody.
    FailWithHearts(1);
    Click(L().gameOver->btnClose);
    ASSERT_TRUE(Shown(L().hud->panelWait));
    using Utils::Event::EventCenter;
    using Utils::Event::EventTypeGame;
    EventCenter::Broadcast(EventTypeGame::HeartPlay);
    EXPECT_EQ(Time::timeScale, 1.0f);
    // Asks for the object's own flag, since a hidden parent would mask an animation that had been
    // switched on.
    EXPECT_FALSE(L().heartAnimation->activeSelf());
    EventCenter::Broadcast(EventTypeGame::HeartPlayFinish);
    EventCenter::Broadcast(EventTypeGame::CloseHeartPanel);
    EXPECT_FALSE(L().runner->animationDie->GetBool("fuhuo"));
    // Longer than the two-second revive animation, so a revive started by mistake would have
    // raised the runner by now.
    Seconds(2.5);
    EXPECT_TRUE(DeadFigureShown());
    EXPECT_TRUE(Shown(L().hud->panelWait));
}

TEST_F(Revive, TimeOutPanelButtons) {
    struct Case {
        const char* name;
        Button* PanelOverTime::*button;
        int hearts;
        bool closes;
        float propTime;  // afterwards
        int heartsAfter;
    };
    // A used button halves propTime from 1 to 0.5; a refused or declined offer leaves it at 1. The
    // free button works without a heart or a loaded video, while the heart button without a heart
    // keeps the panel open and the clock frozen.
    const Case cases[] = {
        {"heart", &PanelOverTime::btnResurgence, 1, true, 0.5f, 0},
        {"heart without one", &PanelOverTime::btnResurgence, 0, false, 1.0f, 0},
        {"free extra time", &PanelOverTime::btnKanGuangGao, 0, true, 0.5f, 0},
        {"give up", &PanelOverTime::btnGiveUp, 1, true, 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data()->heart = c.hearts;
        Play(1);
        L().overTime->gameObject()->SetActive(true);
        Time::timeScale = 0.0f;
        Tick();
        AudioSource::TakeRecord();
        Click(L().overTime->*c.button);
        EXPECT_EQ(AudioSource::TakeRecord(), (std::vector<AudioRecord>{{"buttonSound", "play"}}));
        EXPECT_EQ(Shown(L().overTime->gameObject()), !c.closes);
        EXPECT_EQ(Time::timeScale, c.closes ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(L().game->propTime, c.propTime);
        EXPECT_EQ(Data()->heart, c.heartsAfter);
        // The case without a heart leaves the clock at 0, and this loop has no SetUp between cases
        // to restore it.
        Time::timeScale = 1.0f;
    }
}

TEST_F(Revive, WithSoundOffARunTouchesNoSource) {
    // Muted before the level starts, and played without FailWithHearts, which would empty the
    // sound record. The final check therefore covers the run, the right answer, the death, the
    // panel and the button tap together.
    Data()->noMute = false;
    Data()->heart = 1;
    PlayToCentre(1);
    SwipeUp();
    Seconds(0.9);
    DieAndWaitForPanels();
    ASSERT_TRUE(Shown(L().hud->panelGameOver));
    Click(L().gameOver->btnClose);
    ASSERT_TRUE(Shown(L().hud->panelWait));
    EXPECT_TRUE(AudioSource::TakeRecord().empty());
}
