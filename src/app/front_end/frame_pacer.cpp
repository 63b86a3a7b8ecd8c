#include "app/front_end/frame_pacer.h"

namespace App {

// A reported rate is rounded to whole hertz: half a hertz more keeps the pacer from ever holding back
// a frame that a display a little faster than its report would have taken.
FramePacer::FramePacer(double refreshHz) : periodSeconds(1.0 / (refreshHz > 0.0 ? refreshHz + 0.5 : kUnknownRate)) {}

double FramePacer::Delay(double now) {
    if (!started || now < next - 3.0 * periodSeconds) {  // the first frame, or a clock gone back
        started = true;
        next = now + periodSeconds;
        return 0.0;
    }
    const double wait = next - now;
    // Late by more than a frame: start afresh from now rather than run a burst of frames.
    next = wait < -periodSeconds ? now + periodSeconds : next + periodSeconds;
    return wait > 0.0 ? wait : 0.0;
}

}  // namespace App
