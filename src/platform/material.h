#pragma once
// A renderer's material: base colour, optional texture and emission colour. Colours are reached by
// property name as the game's scripts do: "_Color" is the base colour, "_EmissionColor" the emission.
// A material asset (".mat") is a small JSON object:
//   {"color": [r, g, b, a], "texture": "Texture/x", "tiling": 2, "emission": [r, g, b, a],
//    "looks": {"floor": {"color": [r, g, b], "texture": "Texture/y", "tiling": 2.5}},
//    "cardColor": [r, g, b]}
// with every member but "color" optional; a colour may leave out alpha (then 1). "tiling" is how many
// world units one repeat of the texture covers (0: the texture once over each face). "looks" are named
// variants for surfaces that take the same material but draw differently (a room's floor beside its
// walls); a renderer picks one by name. "cardColor" is the colour of the world's card on the map
// (property "_CardColor").
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/color.h"

namespace Platform {

// How one surface of a material looks: a base colour, a texture over it and the texture's repeat.
struct MaterialLook {
    Color color = Color::White();
    std::string texture;  // resource path, empty for none
    float tiling = 0.0f;  // world units per repeat; 0: once over each face
};

class Material {
public:
    Color color = Color::White();
    std::string texture;  // resource path of the base texture, empty for none
    float tiling = 0.0f;
    Color emissionColor = Color::Black();
    std::map<std::string, MaterialLook> looks;

    void SetColor(const std::string& property, Color value);
    // A property never set reads as transparent black.
    Color GetColor(const std::string& property) const;
    bool HasColor(const std::string& property) const;

    // The named look, or the base colour, texture and tiling when the material has no such look.
    MaterialLook Look(const std::string& name) const;

    // Reads a material asset's text. `origin` names the asset in the error line written when the text
    // is not a material (then nullopt); a malformed member keeps its default with an error line.
    static std::optional<Material> Parse(std::string_view text, const std::string& origin);

private:
    std::map<std::string, Color> otherColors;
};

}  // namespace Platform
