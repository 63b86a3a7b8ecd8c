#pragma once
// The frame loop of a real-time front-end (the window a player plays in, the page): for each
// displayed frame, the game's fixed steps of real time that passed (Platform::FrameClock), each
// after the input's next change; then the picture. The first displayed frame always runs one game
// frame first, so the first picture shows a started scene (its cards filled, its page dot lit), never
// the scene as it was built. A paused loop (a minimised window, a hidden tab) runs no frames and owes
// nothing when it comes back.
#include <functional>

#include "app/front_end/front_end_input.h"
#include "platform/frame_clock.h"

namespace App {

class FrameLoop {
public:
    explicit FrameLoop(FrontEndInput& input) : input(input) {}

    // The game frames of the displayed frame at `now` (seconds on a monotonic clock); `stop` is asked
    // before each, and ends the frame's steps when it answers true. Answers whether a game frame
    // has ever run, that is whether there is a picture to draw.
    bool Advance(double now, const std::function<bool()>& stop = {});
    void Pause() { clock.Pause(); }

    bool stepped() const { return steppedOnce; }
    double step() const { return clock.step(); }

private:
    FrontEndInput& input;
    Platform::FrameClock clock;
    bool steppedOnce = false;
};

}  // namespace App
