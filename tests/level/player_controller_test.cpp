// The runner: swipe detection (threshold, larger axis, ties), moves through right and wrong doors, the
// pause of input and countdown while it runs, the intro run, the death with its delayed game-over and
// the revive run.
#include "level/player_controller.h"

#include "support/level_test.h"

using namespace Platform;
using TestSupport::LevelTest;

namespace {

class Runner : public LevelTest {};

glm::vec3 Near(glm::vec3 v) { return glm::round(v * 100.0f) / 100.0f; }

}  // namespace

TEST_F(Runner, SwipeThresholdAndAxisRules) {
    // Level 1's first topic takes up or down: up and down run through, right and left die in the doorway.
    struct Case {
        float dx, dy;
        const char* expected;  // where the runner is when its run is over
    };
    const Case cases[] = {
        {0, 3, "centre"},    {0, 3.5f, "up"},     {0, -3, "centre"},   {3, 0, "centre"},
        {10, 10, "right"},   {10, -11, "down"},   {-3.5f, 1, "left"},  {-10, 10, "left"},
        {2, -3.5f, "down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        PlayToCentre(1);
        ASSERT_TRUE(L().game->controlSwitch);
        Drag(c.dx, c.dy);
        Seconds(0.45);
        const std::string where = c.expected;
        glm::vec3 expected = L().centerPos->position();
        if (where == "up") expected = L().downPos->position();  // through the up door, in at the down door
        if (where == "down") expected = L().upPos->position();
        if (where == "right") expected = L().rightPos->GetChild(0)->position();
        if (where == "left") expected = L().leftPos->GetChild(0)->position();
        if (where == "up" || where == "down") {
            // Placed at the opposite door, already on its way in: the next topic is up.
            EXPECT_EQ(L().game->topicLevel, 1);
        } else {
            EXPECT_EQ(Near(RunnerAt()), Near(expected));
        }
        EXPECT_EQ(L().game->controlSwitch, where == "centre");
        Release();
    }
}

TEST_F(Runner, HoldingStillStartsNothing) {
    PlayToCentre(1);
    Drag(0, 0);
    Seconds(3);
    EXPECT_TRUE(L().game->controlSwitch);
    EXPECT_EQ(L().game->topicLevel, 0);
    EXPECT_EQ(RunnerAt(), L().centerPos->position());
}

TEST_F(Runner, RightAnswerPausesUntilBackAndIgnoresSwipesOnTheWay) {
    PlayToCentre(1);
    AudioSource::TakeRecord();
    Drag(0, 100);  // up: right; the pointer stays down
    EXPECT_FALSE(L().game->controlSwitch);
    EXPECT_TRUE(L().runner->animator->GetBool("Run"));
    EXPECT_EQ(AudioSource::TakeRecord(), (std::vector<AudioRecord>{{"daoJiShi", "stop"}, {"paoSound", "play"}}));

    // Dragging on while it runs is ignored.
    Input::SetPointer(true, {540 - 300, 960 + 100});
    Seconds(0.3);
    // Through the up door and in again: the next topic with a full countdown that does not run yet.
    Seconds(0.15);
    EXPECT_EQ(L().game->topicLevel, 1);
    EXPECT_EQ(L().hud->txtTopic->text(), "Stand still");
    const float full = L().hud->countdownLeft();
    EXPECT_FLOAT_EQ(full, 9.0f);  // the extra second was the first topic's only
    Seconds(0.2);
    EXPECT_FALSE(L().game->controlSwitch);
    EXPECT_FLOAT_EQ(L().hud->countdownLeft(), full);

    // Back in the centre: input and countdown resume, and the drag counts from where the pointer rests.
    Seconds(0.2);
    EXPECT_EQ(RunnerAt(), L().centerPos->position());
    EXPECT_TRUE(L().game->controlSwitch);
    EXPECT_FALSE(L().runner->animator->GetBool("Run"));
    EXPECT_EQ(AudioSource::TakeRecord(), (std::vector<AudioRecord>{{"paoSound", "stop"}}));
    Tick(5);
    EXPECT_LT(L().hud->countdownLeft(), full);
    Input::SetPointer(true, {540 - 300 + 2, 960 + 100});
    Tick(3);
    EXPECT_TRUE(L().game->controlSwitch);
    EXPECT_EQ(L().game->topicLevel, 1);
}

TEST_F(Runner, WrongDoorDiesThereAndGameOverFollowsAfter266Seconds) {
    PlayToCentre(1);
    AudioSource::TakeRecord();
    SwipeRight();
    Seconds(0.45);
    EXPECT_EQ(RunnerAt(), L().rightPos->GetChild(0)->position());
    EXPECT_FALSE(L().runner->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_TRUE(L().runner->transform()->GetChild(1)->gameObject()->activeSelf());
    EXPECT_FALSE(L().game->controlSwitch);
    const auto sounds = AudioSource::TakeRecord();
    EXPECT_EQ(std::vector<AudioRecord>(sounds.end() - 2, sounds.end()),
              (std::vector<AudioRecord>{{"paoSound", "stop"}, {"die", "play"}}));

    Seconds(2.55);
    EXPECT_FALSE(Shown(L().hud->panelWait));
    Seconds(0.1);
    EXPECT_TRUE(Shown(L().hud->panelWait));  // no heart, no advertisement
    EXPECT_EQ(EventNames(), std::vector<std::string>{TestSupport::kDieEvent});
}

TEST_F(Runner, AfterTheLastTopicItKeepsRunningPoseAndTakesNoSwipe) {
    PlayToCentre(1);
    SwipeDown();
    Seconds(0.9);
    Seconds(10.5);  // "stand still" runs out and moves on
    ASSERT_EQ(L().game->topicLevel, 2);
    Seconds(0.5);
    SwipeRight();
    Seconds(0.9);
    EXPECT_EQ(L().game->topicLevel, 3);
    EXPECT_TRUE(Shown(L().hud->panelSucceed));
    EXPECT_EQ(RunnerAt(), L().centerPos->position());
    EXPECT_TRUE(L().runner->animator->GetBool("Run"));
    SwipeUp();
    Seconds(1);
    EXPECT_FALSE(L().game->controlSwitch);
    EXPECT_EQ(RunnerAt(), L().centerPos->position());
}

TEST_F(Runner, ARightDoorIsRunStraightThroughAndTheRunnerComesInAtTheOppositeOne) {
    // Level 1's first topic takes up or down; level 2 is "up", then "right" bound to "left".
    struct Case {
        const char* name;
        int level, answeredBefore;
        float dx, dy;
        Transform* TestSupport::LevelObjects::*door;
        Transform* TestSupport::LevelObjects::*entrance;
    };
    using O = TestSupport::LevelObjects;
    const Case cases[] = {
        {"up", 1, 0, 0, 100, &O::upPos, &O::downPos},
        {"down", 1, 0, 0, -100, &O::downPos, &O::upPos},
        {"right", 2, 1, 100, 0, &O::rightPos, &O::leftPos},
        {"left", 2, 2, -100, 0, &O::leftPos, &O::rightPos},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayToCentre(c.level);
        if (c.answeredBefore >= 1) (SwipeUp(), Seconds(0.9));
        if (c.answeredBefore >= 2) (SwipeRight(), Seconds(0.9));
        ASSERT_EQ(L().game->topicLevel, c.answeredBefore);
        const glm::vec3 door = (L().*c.door)->position();

        Drag(c.dx, c.dy);
        Tick(12);  // half of the 0.4 s run: linear, halfway to the doorway, facing it
        EXPECT_EQ(Near(RunnerAt()), Near(door * 0.5f));
        EXPECT_EQ(Near(L().runner->transform()->forward()), Near(glm::normalize(door)));

        // The frame of the arrival: out through this door, in at the opposite one.
        for (int i = 0; i < 30 && L().game->topicLevel == c.answeredBefore; ++i) Tick();
        EXPECT_EQ(L().game->topicLevel, c.answeredBefore + 1);
        EXPECT_EQ(Near(RunnerAt()), Near((L().*c.entrance)->position()));
        Release();
        Seconds(0.5);
        EXPECT_EQ(Near(RunnerAt()), Near(L().centerPos->position()));
    }
}

TEST_F(Runner, IntroRunComesInFromTheDownDoorAndADeathOnTheWayEndsIt) {
    Play(1);
    EXPECT_EQ(RunnerAt(), L().downPos->position());
    EXPECT_TRUE(L().runner->animator->GetBool("Run"));
    EXPECT_TRUE(L().game->controlSwitch);  // swipes count from the first frame
    Tick(12);
    const glm::vec3 fell = RunnerAt();
    EXPECT_EQ(Near(fell), Near(L().downPos->position() * 0.5f));

    // The countdown runs out while it is still on its way in (the HUD calls Die): it falls where it
    // is, and the intro's arrival never hands input and countdown back to a dead runner.
    L().runner->Die();
    Seconds(0.5);
    EXPECT_EQ(RunnerAt(), fell);
    EXPECT_FALSE(L().game->controlSwitch);
    EXPECT_TRUE(L().runner->transform()->GetChild(1)->gameObject()->activeSelf());
    Seconds(2.3);
    EXPECT_TRUE(Shown(L().hud->panelWait));
    EXPECT_EQ(EventNames(), std::vector<std::string>{TestSupport::kDieEvent});
}

TEST_F(Runner, ReviveRunsBackAfterTwoSecondsAndMeasuresTheNextDragFromWhereThePointerRests) {
    PlayToCentre(1);
    SwipeRight();  // wrong: dies in the right doorway, in its running pose
    Seconds(0.5);
    // The pointer goes down elsewhere while the runner is dead, and stays there.
    Input::SetPointer(true, {540 + 300, 960});
    Tick();
    AudioSource::TakeRecord();

    L().runner->Resurgence();
    EXPECT_TRUE(L().runner->animationDie->GetBool("fuhuo"));
    Seconds(1.9);
    EXPECT_TRUE(L().runner->transform()->GetChild(1)->gameObject()->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(L().runner->transform()->GetChild(1)->gameObject()->activeSelf());
    EXPECT_TRUE(L().runner->transform()->GetChild(0)->gameObject()->activeSelf());
    Seconds(0.5);

    // Back in the centre: standing, silent, frozen behind the continue panel.
    EXPECT_EQ(RunnerAt(), L().centerPos->position());
    EXPECT_FALSE(L().runner->animator->GetBool("Run"));
    EXPECT_FALSE(L().runner->animationDie->GetBool("fuhuo"));  // ready for the next death
    EXPECT_EQ(AudioSource::TakeRecord(), (std::vector<AudioRecord>{{"paoSound", "stop"}}));
    EXPECT_EQ(Time::timeScale, 0.0f);
    ASSERT_TRUE(Shown(L().hud->panelResurgence));

    // The held pointer is where the next drag starts: continuing starts no move.
    L().resurgence->OnClickBtnResurgence();
    Tick(3);
    EXPECT_TRUE(L().game->controlSwitch);
    EXPECT_EQ(RunnerAt(), L().centerPos->position());
    Input::SetPointer(true, {540 + 300, 960 + 100});
    Tick();
    EXPECT_FALSE(L().game->controlSwitch);  // up from there: the right door of "up or down"
    Seconds(0.9);
    EXPECT_EQ(L().game->topicLevel, 1);
}
