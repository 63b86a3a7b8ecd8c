// The frame loop of the window and the page: the first picture comes after a game frame, real time is
// stepped at 1/60 s, and time away (a minimised window, a hidden tab) is not owed.
#include "app/front_end/frame_loop.h"

#include "support/engine_fixture.h"

namespace {

class FrameLoopTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene("Empty", [] {});
    }
    // Game frames that the displayed frame at `now` ran.
    int FramesAt(double now, const std::function<bool()>& stop = {}) {
        const int64_t before = Platform::Time::frameCount;
        loop.Advance(now, stop);
        return static_cast<int>(Platform::Time::frameCount - before);
    }
    App::FrontEndInput input;
    App::FrameLoop loop{input};
};

TEST_F(FrameLoopTest, TheFirstPictureComesAfterAGameFrame) {
    EXPECT_FALSE(loop.stepped());
    EXPECT_EQ(FramesAt(100.0), 1);  // the clock's first reading owes nothing, yet one frame runs
    EXPECT_TRUE(loop.stepped());
    EXPECT_EQ(FramesAt(100.0 + 1.0 / 60.0), 1);
    EXPECT_EQ(FramesAt(100.0 + 3.0 / 60.0), 2);
    EXPECT_EQ(FramesAt(100.0 + 3.0 / 60.0), 0);
}

TEST_F(FrameLoopTest, PausedTimeIsNotOwedAndALateFrameDoesNotBurst) {
    FramesAt(10.0);
    loop.Pause();
    EXPECT_EQ(FramesAt(500.0), 0);
    EXPECT_EQ(FramesAt(500.0 + 2.0 / 60.0), 2);
    EXPECT_EQ(FramesAt(600.0), 5);  // at most five steps a displayed frame
}

TEST_F(FrameLoopTest, AStopEndsTheFramesAndNothingIsDrawnBeforeTheFirst) {
    EXPECT_FALSE(loop.Advance(1.0, [] { return true; }));
    EXPECT_FALSE(loop.stepped());
    FramesAt(2.0);
    int asked = 0;
    EXPECT_EQ(FramesAt(2.0 + 4.0 / 60.0, [&] { return ++asked > 2; }), 2);
}

}  // namespace
