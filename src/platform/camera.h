#pragma once
// The camera a 3D scene is seen through: a perspective projection onto the whole screen. The world is
// left-handed (+x right, +y up, +z away from a camera looking along its forward axis), as
// Transform::LookAt turns objects, so the view and projection are left-handed too.
//
// One projection serves the renderer, the 3D hit test and the driver: Project takes a world point to
// screen pixels (y up, as the pointer's), RayThrough a screen point back to a ray into the world.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/color.h"
#include "platform/component.h"

namespace Platform {

class Camera : public Component {
public:
    // Vertical, in degrees. 75 keeps the side doors of the room on a 9:16 screen.
    float fieldOfView = 75.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    struct Ray {
        glm::vec3 origin{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    };

    // World to camera space: the inverse of the camera's position and rotation (its scale ignored).
    glm::mat4 ViewMatrix() const;
    // Camera space to clip space for a screen of the given width over height.
    glm::mat4 ProjectionMatrix(float aspect) const;
    // Both, for the current screen.
    glm::mat4 ViewProjection() const;

    // A world point in screen pixels, y up. A point behind the camera gives a meaningless position:
    // check InFront where that matters.
    glm::vec2 Project(const glm::vec3& world) const;
    bool InFront(const glm::vec3& world) const;
    // The ray from the near plane through a screen point (pixels, y up).
    Ray RayThrough(glm::vec2 screenPoint) const;

    // The camera on the active "Main Camera" object, else the first active camera; nullptr for none.
    static Camera* main();

private:
    float Aspect() const;
};

}  // namespace Platform
