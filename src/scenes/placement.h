#pragma once
// Where a user-interface object sits in its parent, in canvas units of the 1080 x 1920 reference
// resolution: `size` wide and high, its `pivot` point `position` away from the `anchor` point of the
// parent. Both points are fractions of a rectangle, (0, 0) its bottom left, (1, 1) its top right.
// Layout tables write them with named fields: {.size = {420, 120}, .position = {0, -400}}.
#include <glm/vec2.hpp>

namespace Scenes {

struct Placement {
    glm::vec2 size{0.0f, 0.0f};
    glm::vec2 position{0.0f, 0.0f};
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
};

// Anchor points of the canvas.
inline constexpr glm::vec2 kTopEdge{0.5f, 1.0f};
inline constexpr glm::vec2 kBottomEdge{0.5f, 0.0f};
inline constexpr glm::vec2 kLeftEdge{0.0f, 0.5f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};

}  // namespace Scenes
