// The doors' symbols: the level builds each door's children from the one table, each showing its
// picture (the how-to-play panel shows the same pictures), and each symbol shows on the screen as the
// same upright square picture on every door, inside the part of the door the camera sees clear of the
// frame.
#include "scenes/door_symbols.h"

#include <gtest/gtest.h>

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "support/level_session.h"
#include "support/scene_objects.h"

namespace {

using Scenes::DoorSymbols;

class DoorSymbolsTest : public TestSupport::LevelSession {
protected:
    // The screen point of a point of `object`'s own space.
    static glm::vec2 Screen(const Platform::GameObject* object, glm::vec3 local) {
        return Platform::Camera::main()->Project(glm::vec3(object->transform()->localToWorldMatrix() * glm::vec4(local, 1)));
    }
};

// Whether `p` lies inside the convex outline, by `margin` pixels at least.
bool Inside(glm::vec2 p, const std::array<glm::vec2, 4>& outline, float margin) {
    float area = 0;
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % 4];
        area += a.x * b.y - a.y * b.x;
    }
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec2 a = outline[i], edge = outline[(i + 1) % 4] - a, to = p - a;
        const float side = (edge.x * to.y - edge.y * to.x) / glm::length(edge);
        if ((area > 0 ? side : -side) < margin) return false;
    }
    return true;
}

TEST_F(DoorSymbolsTest, EachDoorCarriesTheTablesSymbolsInCodeOrder) {
    Load(1, 0);
    for (const char* door : {"Room/door1", "Room/door2", "Room/door3", "Room/door4"}) {
        const auto children = Find(door)["children"];
        ASSERT_EQ(children.size(), 6u) << door;  // five symbols and the frame
        for (int code = 0; code < DoorSymbols::kCodes; ++code)
            EXPECT_EQ(children[static_cast<size_t>(code)], DoorSymbols::All()[static_cast<size_t>(code)].name) << door;
        EXPECT_EQ(children[5], "Frame");
        for (const DoorSymbols::Symbol& symbol : DoorSymbols::All()) {
            auto* renderer =
                TestSupport::ObjectAt(std::string(door) + "/" + symbol.name + "/Face")->GetComponent<Platform::MeshRenderer>();
            ASSERT_TRUE(renderer) << door << " " << symbol.name;
            EXPECT_EQ(renderer->material().texture, symbol.sprite) << door << " " << symbol.name;
        }
    }
    // Level 1 opens on "01234": each door shows the symbol of its code and no other.
    for (int door = 1; door <= 4; ++door)
        for (int code = 0; code < DoorSymbols::kCodes; ++code)
            EXPECT_EQ(Active("Room/door" + std::to_string(door) + "/" + DoorSymbols::All()[static_cast<size_t>(code)].name),
                      code == door)
                << door << " " << code;
}

// Seen from the camera, the side doors are steep slivers and the near door is half hidden by the near
// wall: a symbol lying flat on them would show squashed. Each shows as an upright square instead, a
// good size on every door, inside the door's face and inside the frame's front edges with a gap, and
// above the near wall.
TEST_F(DoorSymbolsTest, EverySymbolShowsAsAnUprightSquareClearOfTheFrame) {
    Load(1, 0);
    float smallest = 1e9f, largest = 0;
    for (int d = 1; d <= 4; ++d) {
        const std::string door = "Room/door" + std::to_string(d);
        SCOPED_TRACE(door);
        const Platform::GameObject* doorObject = TestSupport::ObjectAt(door);
        const Platform::GameObject* face = TestSupport::ObjectAt(door + "/Diamond/Face");
        const std::array<glm::vec2, 4> corners = {Screen(face, {-0.5f, -0.5f, 0}), Screen(face, {0.5f, -0.5f, 0}),
                                                   Screen(face, {0.5f, 0.5f, 0}), Screen(face, {-0.5f, 0.5f, 0})};
        // Upright: the bottom and top edges level, the sides plumb; square: as wide as high.
        const float width = corners[1].x - corners[0].x, height = corners[3].y - corners[0].y;
        EXPECT_NEAR(corners[0].y, corners[1].y, 0.01f * height);
        EXPECT_NEAR(corners[0].x, corners[3].x, 0.01f * width);
        EXPECT_NEAR(width, height, 0.02f * height);
        smallest = std::min(smallest, width);
        largest = std::max(largest, width);

        // The door's face and the frame's front edges (the frame stands 0.04 out of the face toward the
        // room, the face's -z; its posts and lintel hug the face's sides and top).
        const float out = -0.04f;
        for (float depth : {0.0f, out}) {
            const std::array<glm::vec2, 4> outline = {Screen(doorObject, {-0.5f, -0.5f, depth}), Screen(doorObject, {0.5f, -0.5f, depth}),
                                                       Screen(doorObject, {0.5f, 0.5f, depth}), Screen(doorObject, {-0.5f, 0.5f, depth})};
            for (glm::vec2 corner : corners) EXPECT_TRUE(Inside(corner, outline, 1.0f)) << depth << " " << corner.x << "," << corner.y;
        }
        // In front of the door and of its frame, so neither cuts through it.
        const glm::vec3 toRoom = -glm::normalize(glm::vec3(doorObject->transform()->localToWorldMatrix()[2]));
        const glm::vec3 doorCentre = doorObject->transform()->position();
        for (glm::vec3 c : {glm::vec3(-0.5f, -0.5f, 0), glm::vec3(0.5f, -0.5f, 0), glm::vec3(0.5f, 0.5f, 0), glm::vec3(-0.5f, 0.5f, 0)}) {
            const glm::vec3 world(face->transform()->localToWorldMatrix() * glm::vec4(c, 1));
            EXPECT_GT(glm::dot(world - doorCentre, toRoom), -out);
        }
        if (d == 3) {
            // The near wall's top edge, on the room's side, hides the lower part of the near door.
            const Platform::GameObject* wall = TestSupport::ObjectAt("Room/wall2");
            const float top = Screen(wall, {0, 0.5f, 0.5f}).y;
            EXPECT_GT(corners[0].y, top + 1.0f);
        }
    }
    // On the 1080 x 1920 screen: no symbol too small to read, and the side doors' not lost beside the top door's.
    EXPECT_GE(smallest, 50.0f);
    EXPECT_GE(smallest, 0.5f * largest);
}

}  // namespace
