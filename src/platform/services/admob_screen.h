#pragma once
// The screen as the AdMob banner sizing reads it: the safe area's width and the full width, in pixels.
// WIDGETS: Platform::Screen (safeArea, width) takes this over once the widget layer is in; until then the
// headless phone's values, which tests may change.
namespace Platform::Services {

struct AdMobScreen {
    static inline float safeAreaWidth = 1080.0f;
    static inline int width = 1080;

    static void ResetForTests() {
        safeAreaWidth = 1080.0f;
        width = 1080;
    }
};

}  // namespace Platform::Services
