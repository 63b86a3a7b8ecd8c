#pragma once
// Game time. The time scale is process-wide and survives scene loads; 0 freezes scaled time (countdowns,
// tweens, delayed calls) while unscaled time goes on.
#include <cstdint>

namespace Platform {

class Time {
public:
    static inline float timeScale = 1.0f;
    static inline float deltaTime = 0.0f;          // this frame's scaled seconds
    static inline float unscaledDeltaTime = 0.0f;  // this frame's real seconds
    static inline double time = 0.0;               // scaled seconds since start
    static inline double unscaledTime = 0.0;       // real seconds since start
    static inline int64_t frameCount = 0;          // frames run so far (the current frame's number)
    // This frame's seconds in double precision: delayed calls and tweens count time with these.
    static inline double preciseDeltaTime = 0.0;
    static inline double preciseUnscaledDeltaTime = 0.0;

    static void ResetForTests() {
        timeScale = 1.0f;
        deltaTime = unscaledDeltaTime = 0.0f;
        preciseDeltaTime = preciseUnscaledDeltaTime = 0.0;
        time = unscaledTime = 0.0;
        frameCount = 0;
    }
};

}  // namespace Platform
