// The level HUD: topic line, countdown bar and time-out rule, level end with the tutorial reward, the
// choice of failure panel, the unlock notice, the tutorial hint and the ways out of the level.
#include "level/game_ui_manager.h"

#include "level_fixture.h"

using namespace Platform;
using TestSupport::LevelTest;

namespace {

// Plays real levels in the fixture scene frame by frame and checks what the HUD shows, which
// sounds and analytics events it leaves, and which scene comes next. A test starts a level, steers
// the runner with swipes or lets the countdown run out, then reads the HUD and game controller.
// The ad helper works in simulated time, so the network's answer arrives only after its latency
// has been ticked through. Sound and event records pile up until they are taken, so tests empty
// them just before the step they want to check.
class Hud : public LevelTest {
protected:
    // A rewarded video held by the ad network.
    static void LoadRewardedVideo() {
        Services::AdSimulation::fill = Services::AdFill::Always;
        Script::AD::AdManager::GetInstance()->LoadRewardAd();
        Seconds(Services::AdSimulation::latency + 0.1);
        ASSERT_TRUE(Script::AD::AdManager::GetInstance()->IsRewardAdLoaded());
    }
};

}  // namespace

TEST_F(Hud, TopicLineFollowsTheDeviceLanguageWithLineBreaks) {
    const std::pair<const char*, const char*> cases[] = {
        {"English", "Up or\ndown"}, {"ChineseSimplified", "上\n或下"}, {"Chinese", "上\n或下"}, {"French", "Up or\ndown"}};
    // Both Chinese settings give the same text, and French, which has no text of its own here,
    // falls back to English.
    for (auto [language, expected] : cases) {
        DeviceLanguage::Set(language);
        Play(1);
        EXPECT_EQ(L().hud->txtTopic->text(), expected) << language;
    }
    // A continuation entry shows nothing in any language.
    DeviceLanguage::Set("ChineseSimplified");
    PlayToCentre(2);
    SwipeUp();
    // 0.9 seconds covers the 0.4 second dash into the doorway and the 0.5 second intro run of the
    // next room, so the next swipe starts from the centre.
    Seconds(0.9);
    SwipeRight();
    Seconds(0.5);
    // Pins the raw data first: the entry holds the marker "[]", so the empty line checked next is
    // the HUD's doing and not a blank topic.
    ASSERT_EQ(Data()->topicDataDic[static_cast<size_t>(L().game->topicLevel)].topic, "[]");
    EXPECT_EQ(L().hud->txtTopic->text(), "");
}

TEST_F(Hud, CountdownBarShrinksAndReddens) {
    Play(1);  // its first frame counts down too
    EXPECT_FLOAT_EQ(L().hud->countdownTime(), 10.0f);
    // Play has already run one frame, so 299 more make 300 frames at 1/60 second: 5 of the 10
    // seconds, a fill of 0.5.
    Tick(299);  // 5 seconds
    EXPECT_NEAR(L().hud->imgCountdown->fillAmount(), 0.5f, 1e-3);
    const Color half = L().hud->imgCountdown->color;
    // Green and blue fall in line with the fill from 1 to 0.3 while red stays at 1: at half time
    // 0.3 + 0.7 * 0.5 = 0.65.
    EXPECT_NEAR(half.g, 0.65f, 1e-3);
    EXPECT_NEAR(half.b, 0.65f, 1e-3);
    EXPECT_EQ(half.r, 1.0f);
    while (L().hud->countdownLeft() > 0) Tick();
    EXPECT_FLOAT_EQ(L().hud->imgCountdown->fillAmount(), 0.0f);
    EXPECT_NEAR(L().hud->imgCountdown->color.g, 0.3f, 1e-6);
}

TEST_F(Hud, TimeOutFiresOnTheFrameAfterTheTimeRanOut) {
    // "Up or down" does not accept standing still: the runner dies.
    PlayToCentre(1);
    AudioSource::TakeRecord();
    while (L().hud->countdownLeft() > 0) Tick();
    // The loop ends on the very frame that brings the time to zero. The rule has not been applied
    // yet: input is still on, the dead figure (child 1) is hidden and no sound has changed.
    EXPECT_TRUE(L().game->controlSwitch);
    EXPECT_FALSE(L().runner->transform()->GetChild(1)->gameObject()->activeSelf());
    EXPECT_TRUE(AudioSource::TakeRecord().empty());
    Tick();
    EXPECT_FALSE(L().game->controlSwitch);
    EXPECT_TRUE(L().runner->transform()->GetChild(1)->gameObject()->activeSelf());
    // The countdown sound must stop before any other sound of the death is started or stopped.
    EXPECT_EQ(AudioSource::TakeRecord().front(), (AudioRecord{"daoJiShi", "stop"}));
}

TEST_F(Hud, WaitingTopicMovesOnWhenItsTimeRunsOut) {
    PlayToCentre(1);
    SwipeUp();
    Seconds(0.9);
    // Topic 1 is "stand still", so running out of time is the right answer here and not a death.
    ASSERT_EQ(L().game->topicLevel, 1);
    while (L().hud->countdownLeft() > 0) Tick();
    Tick();
    EXPECT_EQ(L().game->topicLevel, 2);
    EXPECT_TRUE(L().game->controlSwitch);
    EXPECT_EQ(L().hud->txtTopic->text(), "Go right");
    // Only a level's first topic has the extra second, so this one starts at 9. The frame that
    // switches topics takes nothing off the new countdown, hence the exact value and the full
    // white bar.
    EXPECT_FLOAT_EQ(L().hud->countdownLeft(), 9.0f);
    EXPECT_FLOAT_EQ(L().hud->imgCountdown->fillAmount(), 1.0f);
    EXPECT_EQ(L().hud->imgCountdown->color, Color::White());
    EXPECT_FALSE(L().runner->transform()->GetChild(1)->gameObject()->activeSelf());
}

TEST_F(Hud, ALevelEndingOnAWaitingTopicTakesNoFurtherSwipe) {
    // Level 1 cut after "stand still": its run-out countdown ends the level with the runner in the
    // centre, and input must stay off.
    PlayToCentre(1);
    SwipeUp();
    Seconds(0.9);
    ASSERT_EQ(L().game->topicLevel, 1);
    // Drops "right", the last of three topics. Index 2, reached after the time-out, then equals
    // the list size and ends the level.
    Data()->topicDataDic.pop_back();
    while (L().hud->countdownLeft() > 0) Tick();
    Tick();
    ASSERT_EQ(L().game->topicLevel, 2);
    EXPECT_TRUE(Shown(L().hud->panelSucceed));
    EXPECT_FALSE(L().game->controlSwitch);
    SwipeRight();
    Seconds(1);
    EXPECT_EQ(RunnerAt(), L().centerPos->position());
    EXPECT_FALSE(L().runner->animator->GetBool("Run"));
}

// The game-over panel needs a level other than the tutorial and a means to revive, a heart or a
// loaded video. Every other death leads to the wait panel.
TEST_F(Hud, FailurePanelDependsOnLevelHeartsAndRewardedVideo) {
    struct Case {
        const char* name;
        int level, hearts;
        bool video;
        bool gameOver;
    };
    const Case cases[] = {
        {"tutorial with hearts and a video", 0, 3, true, false},
        {"nothing to revive with", 1, 0, false, false},
        {"a heart", 1, 1, false, true},
        {"a video", 1, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetInt(Common::StaticConfig::LevelKey(0), 3);  // no hint in the way
        Data()->heart = c.hearts;
        Services::AdSimulation::fill = Services::AdFill::Never;
        if (c.video) LoadRewardedVideo();
        PlayToCentre(c.level);
        // Discards the events of starting the level, so the first one found after the death is the
        // death event itself.
        Services::FirebaseAnalytics::TakeEvents();
        DieAndWaitForPanels();
        EXPECT_EQ(Shown(L().hud->panelGameOver), c.gameOver);
        EXPECT_EQ(Shown(L().hud->panelWait), !c.gameOver);
        EXPECT_FALSE(L().game->controlSwitch);
        const auto events = Services::FirebaseAnalytics::TakeEvents();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.front().name, TestSupport::kDieEvent);
        EXPECT_EQ(events.front().value, std::to_string(c.level));
        if (c.gameOver) {
            EXPECT_EQ(L().hud->Txt_Numerator->text(), "3");  // all three topics still open
            // Each revive button depends on its own means alone: with no hearts but a video, only
            // the video button is offered.
            EXPECT_EQ(Shown(L().gameOver->btnResurgence->gameObject()), c.hearts > 0);
            EXPECT_EQ(Shown(L().gameOver->btnKanGuangGao->gameObject()), c.video);
            EXPECT_TRUE(Shown(L().gameOver->btnClose->gameObject()));
        }
        // GoogleTest runs SetUp once per test, not per loop pass. Without this call the hearts and
        // loaded advertisements of one case would carry over into the next.
        SetUp();  // a fresh process
    }
}

TEST_F(Hud, TutorialStartsFrozenBehindItsHintOnlyUntilFirstFinished) {
    Play(0);
    EXPECT_TRUE(Shown(L().hud->panelTiShi));
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_FALSE(L().game->controlSwitch);
    // These are unscaled frames: with time running they would take 3 seconds off the countdown and
    // finish the intro run.
    Seconds(3);
    EXPECT_FLOAT_EQ(L().hud->countdownLeft(), 10.0f);
    EXPECT_EQ(RunnerAt(), L().downPos->position());  // even the intro run waits

    Click(L().btnTiShi);
    EXPECT_FALSE(Shown(L().hud->panelTiShi));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(L().game->controlSwitch);
    Seconds(0.5);
    EXPECT_LT(L().hud->countdownLeft(), 10.0f);

    // First finish: the one-time reward.
    EventNames();
    SwipeUp();
    Seconds(0.9);
    SwipeRight();
    Seconds(0.5);
    EXPECT_TRUE(Shown(L().hud->panelSucceed, "img_YeallOne"));
    EXPECT_FALSE(Shown(L().hud->panelSucceed, "img_Yeall"));
    EXPECT_EQ(Data()->heart, 3);
    EXPECT_EQ(Count(EventNames(), TestSupport::kTutorialComplete), 1);

    // Second play: no hint, and no second reward.
    PlayToCentre(0);
    EXPECT_FALSE(Shown(L().hud->panelTiShi));
    EXPECT_EQ(Time::timeScale, 1.0f);
    SwipeUp();
    Seconds(0.9);
    SwipeRight();
    Seconds(0.5);
    EXPECT_TRUE(Shown(L().hud->panelSucceed, "img_Yeall"));
    EXPECT_FALSE(Shown(L().hud->panelSucceed, "img_YeallOne"));
    EXPECT_EQ(Data()->heart, 3);
    EXPECT_EQ(Count(EventNames(), TestSupport::kTutorialComplete), 0);
}

TEST_F(Hud, LevelEndShowsSuccessAndWorldUnlockNotice) {
    // World 1 asks for two silvers: level 1, then level 2, each finished once.
    PlayerPrefs::SetInt(Common::StaticConfig::LevelKey(1), 3);
    // One silver is already held, and finishing level 2 for the first time brings the second,
    // which opens world 1.
    Data()->silverSum = 1;
    PlayToCentre(2);
    AudioSource::TakeRecord();
    SwipeUp();
    Seconds(0.9);
    SwipeRight();
    Seconds(0.9);
    SwipeLeft();
    Seconds(0.5);
    EXPECT_TRUE(Shown(L().hud->panelSucceed));
    EXPECT_TRUE(Shown(L().hud->panelSucceed, "img_Yeall"));
    EXPECT_FALSE(Shown(L().hud->panelSucceed, "img_Blue"));
    EXPECT_FALSE(L().game->controlSwitch);
    const auto sounds = AudioSource::TakeRecord();
    // Compares only the last two records, because the runs between doors leave sounds of their
    // own. The running sound has to stop before the success sound plays.
    EXPECT_EQ(std::vector<AudioRecord>(sounds.end() - 2, sounds.end()),
              (std::vector<AudioRecord>{{"paoSound", "stop"}, {"succeedSound", "play"}}));
    EXPECT_EQ(Data()->worldUnlocking, 1);
    EXPECT_TRUE(Shown(L().hud->txtUnlock));
    EXPECT_TRUE(Shown(L().hud->txtUnlockblue));
    // The fixture builds both btn_OK objects active, so finding them off shows that the unlock
    // notice hid them.
    EXPECT_FALSE(L().hud->txtUnlock->transform()->parent()->Find("btn_OK")->gameObject()->activeSelf());
    EXPECT_FALSE(L().hud->txtUnlockblue->transform()->parent()->Find("btn_OK")->gameObject()->activeSelf());
}

TEST_F(Hud, ExitsToTheMenuWaitForALoadedInterstitial) {
    // Without an interstitial the menu comes at once.
    PlayToCentre(1);
    // SetUp leaves the ad fill at Never, so there is no interstitial to wait for and the scene
    // changes on the next frame.
    L().hud->ReturnMainMenuClose();
    Tick();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");

    // With one, only when it has ended.
    Services::AdSimulation::fill = Services::AdFill::Always;
    Script::AD::AdManager::GetInstance()->LoadInterstitial();
    Seconds(Services::AdSimulation::latency + 0.1);
    ASSERT_TRUE(Script::AD::AdManager::GetInstance()->IsInterstitialLoaded());
    PlayToCentre(1);
    AudioSource::TakeRecord();
    L().hud->ReturnMainMenuClose();
    EXPECT_EQ(AudioSource::TakeRecord(), (std::vector<AudioRecord>{{"buttonSound", "play"}}));
    Tick();
    // The click sounds at once, but the level scene stays loaded while the advertisement is
    // showing.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "StartSpace");
    EXPECT_TRUE(Services::AdSimulation::Showing().has_value());
    Seconds(Services::AdSimulation::length + 0.1);
    Tick(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");

    // The wait panel's way out needs no advertisement, with its click sound; a replay, silent, loads the
    // level again.
    PlayToCentre(1);
    AudioSource::TakeRecord();
    L().hud->OnClickAgain();
    EXPECT_TRUE(AudioSource::TakeRecord().empty());
    Tick();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "StartSpace");
    EXPECT_EQ(L().game->topicLevel, 0);
    // This is the handler of the wait panel's home button; the success panel's uses
    // ReturnMainMenuClose, which shows a loaded interstitial first.
    L().hud->ReturnMainMenu();
    EXPECT_EQ(AudioSource::TakeRecord(), (std::vector<AudioRecord>{{"buttonSound", "play"}}));
    Tick();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
}
