// The window's frame pacer, on a simulated clock: a swap that does not wait for the display is held to
// the display's rate, one that does is never held back, and a late frame brings no burst.
#include "app/front_end/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>

using App::FramePacer;

namespace {

// Frames displayed in `seconds` when each frame takes `work` seconds to draw and the swap returns at
// once (vsync not honoured).
int FramesWithoutVsync(FramePacer& pacer, double seconds, double work) {
    double now = 100.0;
    int frames = 0;
    while (now < 100.0 + seconds) {
        now += pacer.Delay(now);
        now += work;
        ++frames;
    }
    return frames;
}

TEST(FramePacer, ASwapThatDoesNotWaitIsHeldToTheDisplaysRate) {
    const struct {
        double reported;
        int low, high;
    } cases[] = {{60, 59, 62}, {144, 143, 146}, {0, 59, 61}, {-1, 59, 61}};
    for (const auto& c : cases) {
        FramePacer pacer(c.reported);
        const int frames = FramesWithoutVsync(pacer, 10.0, 0.001) / 10;
        EXPECT_GE(frames, c.low) << c.reported << " Hz";
        EXPECT_LE(frames, c.high) << c.reported << " Hz";
    }
}

TEST(FramePacer, AWaitingSwapIsNeverHeldBackEvenByADisplayALittleFasterThanReported) {
    // The display refreshes at 60.4 Hz, reported as 60: every refresh must get its frame.
    const double refresh = 1.0 / 60.4;
    FramePacer pacer(60);
    double now = 0.0;
    int frames = 0;
    while (now < 20.0) {
        now += pacer.Delay(now);
        now += 0.002;                                  // drawing
        now = std::ceil(now / refresh - 1e-9) * refresh;  // the swap returns at the next refresh
        ++frames;
    }
    EXPECT_GE(frames, static_cast<int>(20.0 / refresh) - 1);
}

TEST(FramePacer, ALateFrameWaitsNothingAndBringsNoBurst) {
    FramePacer pacer(60);
    double now = 5.0;
    EXPECT_EQ(pacer.Delay(now), 0.0);
    now += 0.001;
    EXPECT_NEAR(pacer.Delay(now), pacer.period() - 0.001, 1e-9);
    now += pacer.period() - 0.001 + 0.5;  // a frame that took half a second
    EXPECT_EQ(pacer.Delay(now), 0.0);
    now += 0.001;
    // The next frame keeps the rate from the late one on, it does not hurry.
    EXPECT_NEAR(pacer.Delay(now), pacer.period() - 0.001, 1e-9);
}

}  // namespace
