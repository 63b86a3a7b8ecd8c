#pragma once
// What `quizrun lint` checks of the colours a built scene pairs: each label's ink against what it is
// drawn on, by the contrast ratio of their relative luminances ((lighter + 0.05) / (darker + 0.05)): at
// least 4.5:1 for body text and 3:1 for large text (24 CSS px and up on a phone 360 px wide, 72 canvas
// units). What a label is drawn on is found as the game draws it: the pictures of its own object and of
// the objects drawn before it (its ancestors and the earlier siblings along the way, shown ones only)
// whose rectangle holds the label's middle, each a picture's tint times its sprite's colour there (a
// nine-sliced one's middle), darkened as the renderer draws a button that takes no presses, laid over one
// another from the scene's ground up. A label drawn over a stand-in picture (16 x 16 pixels or less, as
// the test folders carry in place of the game's pictures) is not judged: that is not the game's look.
#include <string>
#include <vector>

#include "platform/color.h"
#include "tools/checked_content.h"

namespace Platform {
class Transform;
}

namespace Tools {

class LabelContrastChecker {
public:
    static constexpr float kLeastBody = 4.5f;
    static constexpr float kLeastLarge = 3.0f;
    static constexpr int kLargeTextSize = 72;  // canvas units: 24 CSS px
    // The share of its colour that a button's own picture keeps while the button takes no presses (a
    // locked level's button), as the renderer draws it.
    static constexpr float kDisabledShade = 0.6f;

    // The contrast ratio of two opaque colours, 1 to 21.
    static float Contrast(Platform::Color a, Platform::Color b);

    // Adds a problem for each label under `root` whose ink stands too low on what it is drawn on. `ground`
    // is what the scene shows behind its canvases (the level's room surroundings).
    static void Inspect(const Platform::Transform* root, const std::string& scene, Platform::Color ground,
                        std::vector<ContentProblem>& problems);
};

}  // namespace Tools
