#include "scenes/door_symbols.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "scenes/scene_kit.h"
#include "scenes/sprites.h"

namespace Scenes {
namespace {

// The share of the clear part's reach that a symbol takes: the rest is the gap between it and the frame.
constexpr float kFill = 0.85f;
// How far in front of the frame a symbol's nearest corner stays (world units), so that neither cuts
// through the other.
constexpr float kClearance = 0.05f;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// The half side of the largest square centred on the origin, its sides along the axes, inside the convex
// outline `corners` (in order, either way round); 0 when the origin is not inside.
float Reach(const std::array<glm::vec2, 4>& corners) {
    float area = 0.0f;
    for (size_t i = 0; i < corners.size(); ++i) area += Cross(corners[i], corners[(i + 1) % corners.size()]);
    const float inward = area >= 0.0f ? 1.0f : -1.0f;
    float reach = std::numeric_limits<float>::max();
    for (size_t i = 0; i < corners.size(); ++i) {
        const glm::vec2 a = corners[i], edge = corners[(i + 1) % corners.size()] - a;
        const float length = glm::length(edge);
        if (length <= 0.0f) continue;
        // The origin's distance from the edge's line, over how far a square's corner reaches toward it.
        const float distance = inward * Cross(edge, -a) / length;
        reach = std::min(reach, distance * length / (std::abs(edge.x) + std::abs(edge.y)));
    }
    return std::max(reach, 0.0f);
}

// The camera's turn and axes, as its look at the gaze point (y up) gives them.
struct Axes {
    glm::quat rotation;
    glm::vec3 right, up, forward;
};
Axes CameraAxes(const DoorSymbols::Sight& sight) {
    const glm::quat rotation = glm::quatLookAtLH(glm::normalize(sight.gaze - sight.eye), glm::vec3(0, 1, 0));
    return {rotation, rotation * glm::vec3(1, 0, 0), rotation * glm::vec3(0, 1, 0), rotation * glm::vec3(0, 0, 1)};
}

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

DoorSymbols::Stand DoorSymbols::StandFor(const Platform::GameObject* door, const Sight& sight) {
    const glm::mat4 world = door->transform()->localToWorldMatrix();
    const glm::vec3 centre{world[3]};
    const glm::vec3 across{world[0]}, upward{world[1]};
    const float halfWidth = glm::length(across) / 2, halfHeight = glm::length(upward) / 2;
    const glm::vec3 x = glm::normalize(across), y = glm::normalize(upward);
    const glm::vec3 toRoom = -glm::normalize(glm::vec3(world[2]));

    // The part of the face the camera sees: all of it but what lies under the height that hides it.
    const float bottom = std::clamp(sight.hiddenBelow - centre.y, -halfHeight, halfHeight);
    const glm::vec3 target = centre + y * ((bottom + halfHeight) / 2);

    // The camera's axes, and where a point shows on its screen (per unit of depth, from the target).
    const Axes camera = CameraAxes(sight);
    const glm::vec3 eyeToTarget = target - sight.eye;
    const glm::vec2 middle = glm::vec2(glm::dot(eyeToTarget, camera.right), glm::dot(eyeToTarget, camera.up)) /
                             glm::dot(eyeToTarget, camera.forward);
    const auto seen = [&](glm::vec3 point) {
        const glm::vec3 v = point - sight.eye;
        return glm::vec2(glm::dot(v, camera.right), glm::dot(v, camera.up)) / glm::dot(v, camera.forward) - middle;
    };
    // The clear part is inside the frame's inner edges both where they meet the face and at the frame's
    // front: from the side, the front edge of the near post hides a strip of the face.
    float reach = std::numeric_limits<float>::max();
    for (float depth : {0.0f, sight.frameDepth}) {
        std::array<glm::vec2, 4> outline;
        const float corners[4][2] = {{-1, bottom}, {1, bottom}, {1, halfHeight}, {-1, halfHeight}};
        for (size_t i = 0; i < outline.size(); ++i)
            outline[i] = seen(centre + x * (corners[i][0] * halfWidth) + y * corners[i][1] + toRoom * depth);
        reach = std::min(reach, Reach(outline));
    }
    const float angle = kFill * reach;  // the symbol's half side per unit of depth

    // The symbol stands out of the door along the line of sight, far enough that its nearest corner is in
    // front of the frame; its size keeps the angle it is seen at, up to the largest symbol.
    const glm::vec3 sightLine = glm::normalize(eyeToTarget);
    const float depth = glm::dot(eyeToTarget, camera.forward);
    const float nearing = glm::dot(sightLine, camera.forward);  // depth lost per unit out of the door
    const float facing = -glm::dot(sightLine, toRoom);          // > 0: the eye is in the room
    // How far into the room a corner reaches per unit of half side, the symbol lying square to the gaze.
    const float tilt = std::abs(glm::dot(camera.right, toRoom)) + std::abs(glm::dot(camera.up, toRoom));
    const float front = sight.frameDepth + kClearance;
    float out = (front + angle * depth * tilt) / (facing + angle * nearing * tilt);
    float half = angle * (depth - out * nearing);
    if (half > kLargest / 2) {
        half = kLargest / 2;
        out = (front + half * tilt) / facing;
    }
    return {target - sightLine * out, 2 * half};
}

void DoorSymbols::Build(Platform::GameObject* door, const Sight& sight) {
    const Stand stand = StandFor(door, sight);
    Platform::Transform* t = door->transform();
    const glm::vec3 middle{glm::inverse(t->localToWorldMatrix()) * glm::vec4(stand.middle, 1.0f)};
    // Turned as the camera is, the quad (facing its -z) lies square to the gaze and upright on the screen.
    const glm::quat turn = glm::inverse(t->rotation()) * CameraAxes(sight).rotation;
    for (const Symbol& symbol : All()) {
        Platform::GameObject* holder = Platform::GameObject::Create(symbol.name, door);
        holder->transform()->localPosition = middle;
        holder->transform()->localScale = 1.0f / t->lossyScale();
        Platform::MeshRenderer* face = Kit::Solid("Face", holder, Platform::PrimitiveShape::Quad, {0, 0, 0},
                                                  {stand.side, stand.side, 1.0f}, Platform::Color::White());
        face->transform()->localRotation = turn;
        face->material().texture = symbol.sprite;
    }
}

}  // namespace Scenes
