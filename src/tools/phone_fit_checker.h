#pragma once
// What `quizrun lint` checks of a built scene for a phone: on a phone 360 CSS pixels wide (the 1080-unit
// canvas shown at a third of its size) a thumb needs every control it can press to catch a press over at
// least 44 x 44 CSS pixels, and an eye every text at least 12 CSS pixels high. The hit area of a control
// is its own rectangle together with those of the pointer-catching widgets under it that pass their
// presses to it (a small picture may lie on a larger clear hit area). The digits drawn in the 3D scene
// (the level's remaining-topic counter) must stand as tall on the screen as a text must. Sizes are taken at rest, without
// the scales that animations and the map's pager give for a while (the pager shrinks the cards that
// wait at the edges; the centred one, the one a player presses, is at its own size). Inactive objects are
// checked too: every panel is built hidden.
#include <string>
#include <vector>

#include "tools/checked_content.h"

namespace Platform {
class Transform;
}

namespace Tools {

class PhoneFitChecker {
public:
    // The least, in canvas units.
    static constexpr float kLeastHitSide = 132.0f;  // 44 CSS pixels
    static constexpr float kLeastTextSize = 36.0f;  // 12 CSS pixels

    // Adds a problem for each control of the tree under `root` whose hit area is too small and for each
    // label or 3D digit whose text is too small, named by the scene and the object's path. The digits are
    // seen through the main camera on the screen as it is (a phone's shape).
    static void Inspect(const Platform::Transform* root, const std::string& scene, std::vector<ContentProblem>& problems);
};

}  // namespace Tools
