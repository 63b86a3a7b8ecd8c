#pragma once
// A real-time front-end's frame clock: the game advances in fixed steps of real time (1/60 s), at
// most a few per displayed frame; a frame that comes too late drops the time it could not step rather
// than catching up in a burst, and a paused clock (a minimised window) runs no steps and owes nothing
// when it resumes.
namespace Platform {

class FrameClock {
public:
    explicit FrameClock(double step = 1.0 / 60.0, int maxSteps = 5) : stepSeconds(step), maxStepsPerFrame(maxSteps) {}

    // The steps to run for a displayed frame at `now` (seconds on any monotonic clock).
    int Advance(double now);
    // While paused no time is owed; the first Advance after starts from its own time.
    void Pause() { started = false; }

    double step() const { return stepSeconds; }

private:
    double stepSeconds;
    int maxStepsPerFrame;
    bool started = false;
    double last = 0.0;
    double owed = 0.0;
};

}  // namespace Platform
