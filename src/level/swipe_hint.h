#pragma once
// The finger on the tutorial's hint: it presses, swipes toward the door that answers the current topic
// and lifts, again and again on real time (the tutorial waits frozen behind its hint). Where standing
// still is the answer it only presses and holds. It moves its own object about where the scene put it.
#include <glm/vec2.hpp>

#include "platform/component.h"

class GameController;

class SwipeHint : public Platform::Component {
public:
    GameController* gameController = nullptr;  // set in the scene
    float reach = 260.0f;   // canvas units from the swipe's start to its end
    float period = 1.5f;    // seconds of one swipe, with the pause after it

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // The door the finger swipes toward (1 up, 2 right, 3 down, 4 left), 0 for none.
    int door() const { return direction; }

private:
    void Pose();

    glm::vec2 rest{0.0f};
    int direction = 0;
    float age = 0.0f;
};
