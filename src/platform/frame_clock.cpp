#include "platform/frame_clock.h"

namespace Platform {

int FrameClock::Advance(double now) {
    if (!started || now < last) {  // the first frame, or a clock that went back: start afresh
        started = true;
        last = now;
        owed = 0.0;
        return 0;
    }
    owed += now - last;
    last = now;
    int steps = 0;
    // A hair under a step counts as one, so a 60 Hz display steps once per frame despite jitter.
    while (owed >= stepSeconds * 0.999 && steps < maxStepsPerFrame) {
        owed -= stepSeconds;
        ++steps;
    }
    if (steps == maxStepsPerFrame && owed >= stepSeconds) owed = 0.0;  // too late: drop, do not catch up
    if (owed < 0.0) owed = 0.0;
    return steps;
}

}  // namespace Platform
