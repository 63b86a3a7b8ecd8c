// The real-time frame clock: whole steps of 1/60 s, at most five a frame with the rest dropped, no
// steps owed across a pause.
#include "platform/frame_clock.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameClock, StepsRealTimeAndNeverCatchesUpInABurst) {
    Platform::FrameClock clock;
    const double s = 1.0 / 60.0;
    EXPECT_EQ(clock.Advance(100.0), 0);  // the first frame only starts the clock
    EXPECT_EQ(clock.Advance(100.0 + s), 1);
    EXPECT_EQ(clock.Advance(100.0 + 2 * s - 1e-6), 1);  // display jitter still steps once
    EXPECT_EQ(clock.Advance(100.0 + 2.5 * s), 0);        // half a step owed
    EXPECT_EQ(clock.Advance(100.0 + 3 * s), 1);
    EXPECT_EQ(clock.Advance(100.0 + 3 * s + 2.0), 5);  // a two-second stall: five steps, the rest dropped
    EXPECT_EQ(clock.Advance(100.0 + 4 * s + 2.0), 1);
    clock.Pause();  // minimised for a minute
    EXPECT_EQ(clock.Advance(170.0), 0);
    EXPECT_EQ(clock.Advance(170.0 + s), 1);
    EXPECT_EQ(clock.Advance(160.0), 0);  // a clock that goes back starts afresh
}

}  // namespace
