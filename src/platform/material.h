#pragma once
// A renderer's material: base colour, optional texture and emission colour. Colours are reached by
// property name as the game's scripts do: "_Color" is the base colour, "_EmissionColor" the emission.
// A material asset (".mat") is a small JSON object:
//   {"color": [r, g, b, a], "texture": "Texture/x", "emission": [r, g, b, a]}
// with "texture" and "emission" optional; a colour may leave out alpha (then 1).
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/color.h"

namespace Platform {

class Material {
public:
    Color color = Color::White();
    std::string texture;  // resource path of the base texture, empty for none
    Color emissionColor = Color::Black();

    void SetColor(const std::string& property, Color value);
    // A property never set reads as transparent black.
    Color GetColor(const std::string& property) const;

    // Reads a material asset's text. `origin` names the asset in the error line written when the text
    // is not a material (then nullopt); a malformed member keeps its default with an error line.
    static std::optional<Material> Parse(std::string_view text, const std::string& origin);

private:
    std::map<std::string, Color> otherColors;
};

}  // namespace Platform
