#pragma once
// Vibration, where the device has it (a phone's browser: navigator.vibrate). The front-end that can
// vibrate installs its motor; without one (headless, the desktop window) a pattern goes nowhere. Every
// pattern asked for is also kept, for tests and the driver, until taken. Main thread only.
#include <functional>
#include <vector>

namespace Platform {

class Haptics {
public:
    // A pattern: milliseconds on, off, on, ...
    using Pattern = std::vector<int>;
    using Motor = std::function<void(const Pattern&)>;

    static void SetMotor(Motor motor);
    // An empty pattern, or one with a negative or no positive length, asks for nothing.
    static void Vibrate(const Pattern& pattern);
    // The patterns asked for since the last call.
    static std::vector<Pattern> TakeAsked();

    static void ResetForTests();
};

}  // namespace Platform
