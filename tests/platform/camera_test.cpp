// The camera's projection: left-handed (+x on the right of the screen, +z away), Project and
// RayThrough inverse to each other, a point behind the camera told apart.
#include "platform/camera.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/box_collider.h"
#include "platform/game_object.h"
#include "platform/screen.h"
#include "support/engine_fixture.h"

namespace {

using Platform::Camera;
using Platform::GameObject;

class CameraTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::Screen::SetResolution(540, 960);
        GameObject* o = GameObject::Create("Main Camera");
        o->transform()->localPosition = {0.0f, 11.0f, -10.5f};
        o->transform()->LookAt({0.0f, 0.0f, -0.5f});
        camera = o->AddComponent<Camera>();
    }
    void TearDown() override {
        Platform::Screen::ResetForTests();
        EngineTest::TearDown();
    }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, TheRoomIsSeenLeftHanded) {
    EXPECT_EQ(Camera::main(), camera);
    const glm::vec2 target = camera->Project({0.0f, 0.0f, -0.5f});
    EXPECT_NEAR(target.x, 270.0f, 0.01f);
    EXPECT_NEAR(target.y, 480.0f, 0.01f);
    // The right door on the right, the left door on the left, the far door above the near one.
    EXPECT_GT(camera->Project({4.98f, 1.2f, 0.0f}).x, 270.0f);
    EXPECT_LT(camera->Project({-4.98f, 1.2f, 0.0f}).x, 270.0f);
    EXPECT_GT(camera->Project({0.0f, 1.2f, 4.98f}).y, camera->Project({0.0f, 1.2f, -4.98f}).y);
    // All four doors stay on a 9:16 screen at the field of view of 75 degrees.
    for (glm::vec3 door : {glm::vec3(4.98f, 1.2f, 0.0f), glm::vec3(-4.98f, 1.2f, 0.0f), glm::vec3(0, 1.2f, 4.98f),
                           glm::vec3(0, 1.2f, -4.98f)}) {
        const glm::vec2 p = camera->Project(door);
        EXPECT_TRUE(p.x > 0 && p.x < 540 && p.y > 0 && p.y < 960) << p.x << ", " << p.y;
    }
    EXPECT_TRUE(camera->InFront({0, 0, 0}));
    EXPECT_FALSE(camera->InFront({0.0f, 12.0f, -20.0f}));
}

TEST_F(CameraTest, ARayThroughAProjectedPointPassesThroughIt) {
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(4, 2, 3), glm::vec3(-3, 0.5f, -4)}) {
        const Camera::Ray ray = camera->RayThrough(camera->Project(p));
        const glm::vec3 toPoint = p - ray.origin;
        const glm::vec3 along = ray.direction * glm::dot(toPoint, ray.direction);
        EXPECT_LT(glm::length(toPoint - along), 1e-3f) << p.x << " " << p.y << " " << p.z;
    }
}

TEST_F(CameraTest, TheHitTestUsesTheTurnedBoxOfASideDoor) {
    // A door on the right wall, turned to face the centre: 1.6 wide along z once turned.
    GameObject* door = GameObject::Create("door2");
    door->transform()->localPosition = {4.98f, 1.2f, 0.0f};
    door->transform()->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    door->transform()->localScale = {1.6f, 2.4f, 1.0f};
    auto* collider = door->AddComponent<Platform::BoxCollider>();
    collider->size = {1.0f, 1.0f, 0.1f};
    float d = 0.0f;
    // 0.6 along z from its middle: inside the turned door, outside the box that ignores the turn.
    const glm::vec3 aim(4.98f, 1.2f, 0.6f);
    EXPECT_TRUE(collider->IntersectRay(camera->transform()->position(),
                                       glm::normalize(aim - camera->transform()->position()), d));
    EXPECT_GT(collider->WorldMin().z, 0.6f - 1.0f);  // the unturned box is thin along z
    EXPECT_LT(collider->WorldMax().z, 0.6f);
    const glm::vec3 past(4.98f, 1.2f, 1.1f);
    EXPECT_FALSE(collider->IntersectRay(camera->transform()->position(),
                                        glm::normalize(past - camera->transform()->position()), d));
}

}  // namespace
