#pragma once
// The symbol on a door, one per colour code, so that a player who cannot tell the colours apart tells
// the doors by their symbols: code 0 (white) a circle, 1 (red) a square, 2 (yellow) a bar, 3 (blue) a
// diamond, 4 (green) a cross. The level's doors are built from this one table and the how-to-play panel
// draws the same shapes flat, as they face the player, so the two always agree.
#include <array>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/color.h"
#include "platform/mesh_renderer.h"
#include "platform/resources.h"

namespace Platform {
class GameObject;
}

namespace Scenes {

class DoorSymbols {
public:
    static constexpr int kCodes = 5;
    // The door face the symbols are made for (world units), and how far their middle sits above its
    // middle, as a fraction of its height.
    static constexpr float kFaceWidth = 1.6f;
    static constexpr float kFaceHeight = 2.4f;
    static constexpr float kAbove = 0.15f;

    struct Part {
        const char* name;  // the part's object; unused when the symbol is one unturned part
        Platform::PrimitiveShape shape;
        glm::vec2 scale;  // the mesh's scale on the door's face, in world units (a capsule's mesh is 2 high)
        float turn;       // degrees about the door's facing
    };
    struct Symbol {
        const char* name;  // the door's child: "Circle", "Square", "Bar", "Diamond", "Cross"
        std::vector<Part> parts;
    };

    // By colour code.
    static const std::array<Symbol, kCodes>& All();

    // Adds the door's children 0 to 4, the symbols of codes 0 to 4, in `ink`, on a door quad scaled to
    // the face, `depth` in front of it. A symbol of one unturned part is that solid itself; any other is
    // a holder that divides the door's scale out, so turned parts keep their shape.
    static void Build(Platform::GameObject* door, float depth, Platform::Color ink);

    // The symbol of `code` as the player sees it on a door: white where the symbol is, clear elsewhere
    // (edges smoothed), `width` x `height` pixels showing `span` world units across, centred on the
    // symbol. Made once per code and size.
    static std::shared_ptr<const Platform::Texture> Picture(int code, int width, int height, float span);
};

}  // namespace Scenes
