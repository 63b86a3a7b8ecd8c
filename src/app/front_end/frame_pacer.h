#pragma once
// Holds a window's displayed frames to the display's refresh rate. Where the swap waits for the
// display (vsync) this costs nothing; where it does not (a virtual display, a driver that ignores the
// swap interval) the loop would otherwise draw as fast as it can and burn a core. The page needs none:
// the browser's animation frames come at the display's rate.
namespace App {

class FramePacer {
public:
    static constexpr double kUnknownRate = 60.0;

    // `refreshHz` as the system reports it, in whole hertz; 0 or less when it is not known (60 Hz).
    explicit FramePacer(double refreshHz);

    // At the start of a displayed frame at `now` (seconds on a monotonic clock): how long to wait
    // before drawing it. A frame that comes late waits nothing and the ones after it are not hurried
    // to catch up.
    double Delay(double now);

    double period() const { return periodSeconds; }

private:
    double periodSeconds;
    bool started = false;
    double next = 0.0;  // when the next frame may begin
};

}  // namespace App
