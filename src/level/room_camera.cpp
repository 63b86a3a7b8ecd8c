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
    glm::vec3 offset(0.0f);
    if (shakeLeft > 0.0f) {
        shakeLeft = std::max(0.0f, shakeLeft - dt);
        // Two unrelated wobbles per axis, fading out with what is left of the shake.
        const float a = shakeAmplitude * (shakeLeft / shakeLength);
        offset.x = a * (std::sin(age * 71.0f) * 0.7f + std::sin(age * 113.0f) * 0.3f);
        offset.y = a * 0.6f * (std::sin(age * 89.0f + 1.3f) * 0.7f + std::sin(age * 127.0f) * 0.3f);
    }
    transform()->localPosition = rest + offset;
}
