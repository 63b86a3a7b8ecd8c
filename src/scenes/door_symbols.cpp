#include "scenes/door_symbols.h"

#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "scenes/scene_kit.h"
#include "scenes/sprites.h"

namespace Scenes {
namespace {

constexpr float kSide = 1.2f;  // the symbol's square, in world units
const glm::vec3 kFront{0.0f, 0.04f, -0.02f};

}  // namespace

const std::array<DoorSymbols::Symbol, DoorSymbols::kCodes>& DoorSymbols::All() {
    static const std::array<Symbol, kCodes> symbols = {{
        {"Circle", Sprites::kDoorSymbols[0]},
        {"Square", Sprites::kDoorSymbols[1]},
        {"Bar", Sprites::kDoorSymbols[2]},
        {"Diamond", Sprites::kDoorSymbols[3]},
        {"Cross", Sprites::kDoorSymbols[4]},
    }};
    return symbols;
}

void DoorSymbols::Build(Platform::GameObject* door) {
    // The door's own scale is divided out, so the symbols stay square.
    const glm::vec3 scale{kSide / kFaceWidth, kSide / kFaceHeight, 1.0f};
    for (const Symbol& symbol : All())
        Kit::Solid(symbol.name, door, Platform::PrimitiveShape::Quad, kFront, scale, Platform::Color::White())
            ->material()
            .texture = symbol.sprite;
}

}  // namespace Scenes
