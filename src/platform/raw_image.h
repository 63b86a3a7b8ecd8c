#pragma once
// A widget that shows a texture as it is, such as the pictures of a native advertisement.
#include <memory>
#include <string_view>

#include "platform/color.h"
#include "platform/graphic.h"
#include "platform/rect.h"
#include "platform/resources.h"

namespace Platform {

class RawImage : public Graphic {
public:
    std::shared_ptr<const Texture> texture;  // nullptr: a plain rectangle in the tint
    Color color = Color::White();
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // the part of the texture shown

    // Loads a picture asset; false (the texture unchanged) when there is none at the path.
    bool SetTexture(std::string_view resourcePath) {
        auto loaded = Resources::LoadTexture(resourcePath);
        if (!loaded) return false;
        texture = std::make_shared<const Texture>(std::move(*loaded));
        return true;
    }
};

}  // namespace Platform
