#include "platform/camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/screen.h"

namespace Platform {

float Camera::Aspect() const {
    return Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform()->position()) *
                           glm::mat4_cast(transform()->rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::mat4 Camera::ViewProjection() const { return ProjectionMatrix(Aspect()) * ViewMatrix(); }

glm::vec2 Camera::Project(const glm::vec3& world) const {
    const glm::vec4 clip = ViewProjection() * glm::vec4(world, 1.0f);
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const glm::vec2 ndc(clip.x / w, clip.y / w);
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(Screen::width),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(Screen::height)};
}

bool Camera::InFront(const glm::vec3& world) const { return (ViewMatrix() * glm::vec4(world, 1.0f)).z > 0.0f; }

Camera::Ray Camera::RayThrough(glm::vec2 p) const {
    const glm::mat4 inverse = glm::inverse(ViewProjection());
    const float x = Screen::width > 0 ? p.x / static_cast<float>(Screen::width) * 2.0f - 1.0f : 0.0f;
    const float y = Screen::height > 0 ? p.y / static_cast<float>(Screen::height) * 2.0f - 1.0f : 0.0f;
    glm::vec4 nearPoint = inverse * glm::vec4(x, y, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(x, y, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray ray;
    ray.origin = glm::vec3(nearPoint);
    ray.direction = glm::normalize(glm::vec3(farPoint - nearPoint));
    return ray;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (GameObject* o : Engine::Roots()) {
        if (!o->activeInHierarchy() || o->isDestroyRequested()) continue;
        Camera* c = o->GetComponent<Camera>();
        if (!c || c->isDestroyed()) continue;
        if (o->name == "Main Camera") return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace Platform
