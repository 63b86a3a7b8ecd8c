#pragma once
// Draws its object as a primitive shape with its own material. Every renderer holds its own copy of a
// material, so changing one renderer's colours (a door's emission) never changes another's.
#include <string>

#include "platform/component.h"
#include "platform/material.h"

namespace Platform {

enum class PrimitiveShape {
    Box,         // a unit cube, scaled by the transform
    Quad,        // a unit square in the x/y plane, facing -z
    Capsule,     // height 2, radius 0.5, along y
    Sphere,      // diameter 1
    DigitGlyph,  // one decimal digit (`digit`), a unit high, in the x/y plane
};

class MeshRenderer : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    int digit = 0;  // for DigitGlyph: 0 to 9
    bool enabled = true;  // false: not drawn
    // Which look of its material it draws with (Material::Look): a room's floor takes "floor" of the
    // material its walls take too. Empty for the material's base look.
    std::string look;

    // This renderer's own instance.
    Material& material() { return instance; }
    const Material& material() const { return instance; }
    // Takes a copy: later changes to either side stay on that side.
    void SetMaterial(const Material& source) { instance = source; }

private:
    Material instance;
};

}  // namespace Platform
