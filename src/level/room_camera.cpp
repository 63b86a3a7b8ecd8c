#include "level/room_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/time.h"
#include "platform/transform.h"

void RoomCamera::Awake() { rest = transform()->localPosition; }

void RoomCamera::Shake(float seconds, float amplitude) {
    shakeLength = std::max(seconds, 1e-3f);
    shakeLeft = shakeLength;
    shakeAmplitude = amplitude;
}

void RoomCamera::Update() {
    const float dt = Platform::Time::unscaledDeltaTime;
    age += dt;
    // After the runner while it runs; back to rest, smoothly, once it has fallen.
    const bool alive = runner && (!liveFigure || liveFigure->activeSelf());
    glm::vec3 at(0.0f);
    if (runner) at = {runner->localPosition.x, 0.0f, runner->localPosition.z};
    const float distance = std::sqrt(at.x * at.x + at.z * at.z);
    arrived = arrived || distance < 0.01f;
    // Closely behind a running runner (a revive's first step, or the jump to the next room's door, is
    // a quick swing rather than a jump), slowly home after a fall.
    const glm::vec3 target = alive ? at * lean : glm::vec3(0.0f);
    const glm::vec3 toGo = target - leaning;
    if (std::abs(toGo.x) + std::abs(toGo.z) < 1e-3f)
        leaning = target;
    else
        leaning += toGo * (1.0f - std::exp(-(alive ? 30.0f : 8.0f) * dt));
    if (shade) {
        const float t = std::clamp((distance - dimFrom) / std::max(dimTo - dimFrom, 1e-3f), 0.0f, 1.0f);
        shade->color.a = alive && arrived ? darkest * t * t * (3.0f - 2.0f * t) : 0.0f;
    }
    glm::vec3 offset = leaning;
    if (shakeLeft > 0.0f) {
        shakeLeft = std::max(0.0f, shakeLeft - dt);
        // Two unrelated wobbles per axis, fading out with what is left of the shake.
        const float a = shakeAmplitude * (shakeLeft / shakeLength);
        offset.x += a * (std::sin(age * 71.0f) * 0.7f + std::sin(age * 113.0f) * 0.3f);
        offset.y += a * 0.6f * (std::sin(age * 89.0f + 1.3f) * 0.7f + std::sin(age * 127.0f) * 0.3f);
    }
    transform()->localPosition = rest + offset;
}
