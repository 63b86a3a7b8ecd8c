#pragma once
// What the simulated ad networks put on the screen, for the front-ends that draw them: the banner of
// either network while it shows. (The full-screen advertisement is the simulation's own: see
// AdSimulation::CurrentShow.) Main thread only.
#include <optional>

namespace Platform::Services {

class AdScreen {
public:
    struct Banner {
        float width = 0.0f;  // physical pixels
        float height = 0.0f;
    };
    // The banner on screen: AdMob's from its first filled load until it is destroyed, Pangolin's from
    // the native ad manager's show until the ad is destroyed.
    static std::optional<Banner> BannerOnScreen();
};

}  // namespace Platform::Services
