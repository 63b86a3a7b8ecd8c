#include "scenes/door_symbols.h"

#include <cmath>
#include <map>
#include <tuple>

#include <glm/gtc/quaternion.hpp>

#include "platform/game_object.h"
#include "scenes/scene_kit.h"

namespace Scenes {
namespace {

using Platform::PrimitiveShape;

constexpr float kThickness = 0.04f;

// Whether the point (u, v), in the mesh's own units, lies inside its outline as seen from the front.
bool Inside(PrimitiveShape shape, float u, float v) {
    switch (shape) {
        case PrimitiveShape::Sphere: return u * u + v * v <= 0.25f;
        case PrimitiveShape::Capsule: {
            // Two half circles of radius 0.5 centred 0.5 above and below the middle, and the band between.
            const float along = std::fabs(v) - 0.5f;
            return std::fabs(u) <= 0.5f && (along <= 0.0f || u * u + along * along <= 0.25f);
        }
        default: return std::fabs(u) <= 0.5f && std::fabs(v) <= 0.5f;  // box, quad, glyph: their square
    }
}

}  // namespace

const std::array<DoorSymbols::Symbol, DoorSymbols::kCodes>& DoorSymbols::All() {
    static const std::array<Symbol, kCodes> symbols = {{
        {"Circle", {{"Shape", PrimitiveShape::Sphere, {0.55f, 0.55f}, 0.0f}}},
        {"Square", {{"Shape", PrimitiveShape::Box, {0.5f, 0.5f}, 0.0f}}},
        {"Bar", {{"Shape", PrimitiveShape::Capsule, {0.28f, 0.3f}, 0.0f}}},
        {"Diamond", {{"Shape", PrimitiveShape::Box, {0.4f, 0.4f}, 45.0f}}},
        {"Cross", {{"Across", PrimitiveShape::Box, {0.6f, 0.13f}, 0.0f}, {"Down", PrimitiveShape::Box, {0.13f, 0.6f}, 0.0f}}},
    }};
    return symbols;
}

void DoorSymbols::Build(Platform::GameObject* door, float depth, Platform::Color ink) {
    const glm::vec3 front{0.0f, kAbove, -depth};
    const glm::vec2 doorSize{kFaceWidth, kFaceHeight};
    const auto turned = [](float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); };
    for (const Symbol& symbol : All()) {
        if (symbol.parts.size() == 1 && symbol.parts.front().turn == 0.0f) {
            const Part& p = symbol.parts.front();
            Kit::Solid(symbol.name, door, p.shape, front, {p.scale.x / doorSize.x, p.scale.y / doorSize.y, kThickness}, ink);
            continue;
        }
        Platform::GameObject* holder = Platform::GameObject::Create(symbol.name, door);
        holder->transform()->localPosition = front;
        holder->transform()->localScale = {1.0f / doorSize.x, 1.0f / doorSize.y, 1.0f};
        for (const Part& p : symbol.parts)
            Kit::Solid(p.name, holder, p.shape, {0, 0, 0}, {p.scale.x, p.scale.y, kThickness}, ink)->transform()->localRotation =
                turned(p.turn);
    }
}

std::shared_ptr<const Platform::Texture> DoorSymbols::Picture(int code, int width, int height, float span) {
    static std::map<std::tuple<int, int, int, float>, std::shared_ptr<const Platform::Texture>> made;
    if (code < 0 || code >= kCodes || width <= 0 || height <= 0 || !(span > 0.0f)) return nullptr;
    auto& slot = made[{code, width, height, span}];
    const glm::vec2 shown{span, span * static_cast<float>(height) / static_cast<float>(width)};
    if (slot) return slot;

    auto picture = std::make_shared<Platform::Texture>();
    picture->width = width;
    picture->height = height;
    picture->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
    constexpr int kSamples = 4;  // per side of a pixel: the edges come out smooth
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Face coordinates in world units, from the symbol's middle, y up (row 0 is the top).
                    const float fx = ((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / static_cast<float>(width) - 0.5f) * shown.x;
                    const float fy = (0.5f - (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / static_cast<float>(height)) * shown.y;
                    for (const Part& p : All()[static_cast<size_t>(code)].parts) {
                        const float r = glm::radians(-p.turn);
                        const float u = (fx * std::cos(r) - fy * std::sin(r)) / p.scale.x;
                        const float v = (fx * std::sin(r) + fy * std::cos(r)) / p.scale.y;
                        if (Inside(p.shape, u, v)) {
                            ++covered;
                            break;
                        }
                    }
                }
            picture->pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3] =
                static_cast<uint8_t>(covered * 255 / (kSamples * kSamples));
        }
    slot = picture;
    return slot;
}

}  // namespace Scenes
