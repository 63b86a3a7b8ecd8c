#pragma once
// Game time. The time scale is process-wide and survives scene loads; 0 freezes scaled time (countdowns,
// tweens, delayed calls) while unscaled time goes on.
#include <cstdint>

namespace Platform {

class Time {
public:
    static float timeScale;
    static float deltaTime;          // this frame's scaled seconds
    static float unscaledDeltaTime;  // this frame's real seconds
    static double time;               // scaled seconds since start
    static double unscaledTime;       // real seconds since start
    static int64_t frameCount;          // frames run so far (the current frame's number)
    // This frame's seconds in double precision: delayed calls and tweens count time with these.
    static double preciseDeltaTime;
    static double preciseUnscaledDeltaTime;

    // Back to the start of a run (tests).
    static void ResetForTests();
};

}  // namespace Platform
