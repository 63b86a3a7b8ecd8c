#include "app/front_end/frame_loop.h"

#include <algorithm>

#include "platform/engine.h"

namespace App {

bool FrameLoop::Advance(double now, const std::function<bool()>& stop) {
    int steps = clock.Advance(now);
    if (!steppedOnce) steps = std::max(steps, 1);
    for (int i = 0; i < steps; ++i) {
        if (stop && stop()) break;
        input.BeforeFrame();
        Platform::Engine::Tick(clock.step());
        steppedOnce = true;
    }
    return steppedOnce;
}

}  // namespace App
