#pragma once
// A picture widget: a sprite (a picture asset's resource path, "Texture/button_lv1"), a tint and, for
// bars, a fill fraction.
#include <string>

#include <glm/vec4.hpp>

#include "platform/color.h"
#include "platform/graphic.h"

namespace Platform {

class Image : public Graphic {
public:
    // Sliced: the sprite's border (left, bottom, right, top, in the sprite's pixels) keeps its size, one
    // sprite pixel to one canvas unit, while the middle stretches; for rounded panels and buttons.
    enum class Type { Simple, Filled, Sliced };
    // Filled images show the part of the sprite from their fill origin: the left (horizontal) or
    // bottom (vertical) edge for origin 0, the opposite edge for 1. A filled image with a border draws
    // its part nine-sliced instead (the whole sprite over the part, its border kept), so a bar keeps its
    // rounded ends as it empties.
    enum class FillMethod { Horizontal, Vertical };

    std::string sprite;  // empty: a plain rectangle in the tint
    Color color = Color::White();
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    glm::vec4 border{0.0f};  // Sliced (and Filled, see above): left, bottom, right, top

    float fillAmount() const { return fill; }
    // Clamped to 0..1 (a value that is not a number counts as 0).
    void SetFillAmount(float amount);

private:
    float fill = 1.0f;
};

}  // namespace Platform
