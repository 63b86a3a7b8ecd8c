// The lengths the players feel, on the real scenes at 60 and at 50 frames a second: a right answer gives
// input back 0.8 s after the swipe (two 0.4 s dashes), and a page step of the map slides for 0.3 s and
// takes input again after 0.4 s.
#include <gtest/gtest.h>

#include "platform/tween.h"
#include "support/menu_session.h"

using App::Json;

namespace {

struct Rate {
    double dt;
    int perSecond;
};

class SceneTiming : public TestSupport::MenuSession, public ::testing::WithParamInterface<Rate> {
protected:
    void SetUp() override {
        MenuSession::SetUp();
        driver = App::Driver(GetParam().dt);
    }
    int FramesFor(double seconds) const { return static_cast<int>(seconds * GetParam().perSecond + 0.5); }
    // A swipe by hand, frame by frame: returns once the frame in which `taken` became true has run.
    void SwipeUntil(float dx, float dy, const std::function<bool()>& taken) {
        Pointer("down", 540, 960);
        Frames(1);
        for (int i = 1; i <= 6 && !taken(); ++i) {
            Pointer("move", 540 + dx * i / 6, 960 + dy * i / 6);
            Frames(1);
        }
        ASSERT_TRUE(taken()) << "the swipe was not taken";
        Pointer("up", 540 + dx, 960 + dy);  // released in the next frame, which counts below
    }
    // Frames ticked until `done` holds, at most `max`.
    int CountUntil(const std::function<bool()>& done, int max = 600) {
        int n = 0;
        while (!done() && n < max) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

}  // namespace

TEST_P(SceneTiming, RightAnswerGivesInputBackAfterTwoDashes) {
    Do({{"cmd", "prefs"}, {"set", {{"level0", 3}}}});
    Load(1, 0);
    ASSERT_TRUE(TickUntil([&] { return LevelState()["controlSwitch"] == true; }));
    const std::string result = LevelState()["entry"]["result"];
    const char* dir = nullptr;
    for (char d : result)
        if ((dir = DirectionName(d))) break;
    ASSERT_NE(dir, nullptr);
    const float dx = *dir == 'r' ? 200.0f : *dir == 'l' ? -200.0f : 0.0f;
    const float dy = *dir == 'u' ? 200.0f : *dir == 'd' ? -200.0f : 0.0f;
    // The swipe's frame takes input away; from there, two dashes.
    SwipeUntil(dx, dy, [&] { return LevelState()["controlSwitch"] == false; });
    EXPECT_EQ(CountUntil([&] { return LevelState()["controlSwitch"] == true; }), FramesFor(0.8));
}

TEST_P(SceneTiming, PageStepSlidesForItsLengthAndThenTakesInput) {
    OpenMenu();
    Frames(2);
    ASSERT_TRUE(MapTakesInput());
    SwipeUntil(-200, 0, [&] { return !MapTakesInput(); });
    // The step's frame started its tweens; they step from the next frame on.
    const int slide = CountUntil([] { return Platform::Tweens::ActiveCount() == 0; });
    EXPECT_EQ(slide, FramesFor(0.3));
    EXPECT_EQ(slide + CountUntil([&] { return MapTakesInput(); }), FramesFor(0.4));
}

INSTANTIATE_TEST_SUITE_P(Rates, SceneTiming, ::testing::Values(Rate{1.0 / 60, 60}, Rate{0.02, 50}),
                         [](const auto& info) { return std::to_string(info.param.perSecond) + "fps"; });
