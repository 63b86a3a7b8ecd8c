#pragma once
// The level camera's motion around its resting place. It leans after the runner as it runs through a
// door, and the room dims as the runner reaches the doorway: out through one door it dives after it,
// and the next room opens out of the dark as the camera swings back with the runner coming in from the
// other side, so a new topic never appears in a one-frame cut. The motion rides on the run itself (it
// follows where the runner is) and adds no wait. A failed run shakes it for a moment. With the runner
// at the centre, or fallen, the camera is exactly where the scene put it.
#include <glm/vec3.hpp>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/transform.h"

class RoomCamera : public Platform::Component {
public:
    // Set in the scene.
    Platform::Transform* runner = nullptr;          // the runner's object
    Platform::GameObject* liveFigure = nullptr;     // shown while the runner is alive
    Platform::Image* shade = nullptr;               // a veil over the room (under the HUD), clear at rest
    float lean = 0.25f;      // camera move per unit of the runner's distance from the centre
    float dimFrom = 3.2f;    // the runner's distance from the centre where the room starts to dim
    float dimTo = 4.4f;      // ... and where it is darkest (the doorway)
    float darkest = 0.8f;    // the veil's alpha there

    void Awake() override;
    void Update() override;

    // Shakes the camera for `seconds` of real time, `amplitude` world units at first, dying away.
    void Shake(float seconds, float amplitude);

    const glm::vec3& restPosition() const { return rest; }

private:
    glm::vec3 rest{0.0f};
    glm::vec3 leaning{0.0f};
    bool arrived = false;  // the runner has reached the centre once: its opening run is not veiled
    float shakeLeft = 0.0f;
    float shakeLength = 0.0f;
    float shakeAmplitude = 0.0f;
    float age = 0.0f;
};
