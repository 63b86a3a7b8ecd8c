#pragma once
// The device screen in pixels, y growing upward. The headless build plays a 1080 x 1920 portrait phone;
// the desktop and web front-ends set the size of their window or canvas.
#include "platform/rect.h"

namespace Platform {

class Screen {
public:
    static int width;
    static int height;
    // The part of the screen not covered by notches or rounded corners (the full screen by default).
    static Rect safeArea;
    // Physical pixels per density-independent pixel (a 440 dpi phone).
    static float deviceScale;

    // Dots per inch that go with the device scale (160 dpi is scale 1).
    static float dpi() { return deviceScale * 160.0f; }

    // Sets the size and makes the safe area the full screen.
    static void SetResolution(int w, int h);
    // A window or a browser canvas that shows the phone at another size: sets the size, and the device
    // scale at which the screen is as many density-independent pixels wide as the headless phone, so
    // that an advertisement's banner takes the same share of it.
    static void SetPlayArea(int w, int h);

    static constexpr int kPhoneWidth = 1080;
    static constexpr float kPhoneScale = 2.75f;

    static void ResetForTests();
};

}  // namespace Platform
