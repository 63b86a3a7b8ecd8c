#pragma once
// The level camera's motion around its resting place: a short shake when a run goes wrong. The camera
// always comes back exactly to where the scene put it, so every still frame sees the room as built.
#include <glm/vec3.hpp>

#include "platform/component.h"

class RoomCamera : public Platform::Component {
public:
    void Awake() override;
    void Update() override;

    // Shakes the camera for `seconds` of real time, `amplitude` world units at first, dying away.
    void Shake(float seconds, float amplitude);

    const glm::vec3& restPosition() const { return rest; }

private:
    glm::vec3 rest{0.0f};
    float shakeLeft = 0.0f;
    float shakeLength = 0.0f;
    float shakeAmplitude = 0.0f;
    float age = 0.0f;
};
