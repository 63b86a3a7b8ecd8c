#pragma once
// The runner: the figure in the middle of the room that the player steers with one swipe per topic.
// It reads the pointer every frame, turns a drag past the threshold into one of four directions, judges
// it against the current topic's `result` and runs the figure through the chosen door (a right answer:
// it comes in again through the opposite door of the next room) or into the doorway to die (a wrong
// one). It also plays the death, the game-over delay and the revive run.
//
// Scene layout it relies on: each doorway spot (upPos, downPos, rightPos, leftPos) has a first child
// where a runner that took the wrong door stops; the runner's own object has child 0, the live figure,
// and child 1, the dead figure (hidden at the start).
#include <any>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/animator.h"
#include "platform/component.h"
#include "platform/transform.h"

class DataManager;
class GameController;
class LevelFeedback;

class PlayerController : public Platform::Component {
public:
    // Set in the scene.
    Platform::Transform* upPos = nullptr;     // spot in the up doorway
    Platform::Transform* downPos = nullptr;   // spot in the down doorway
    Platform::Transform* rightPos = nullptr;  // spot in the right doorway
    Platform::Transform* leftPos = nullptr;   // spot in the left doorway
    Platform::Transform* centerPos = nullptr; // centre of the room, where the runner waits
    Platform::Animator* animator = nullptr;       // the live figure; bool "Run"
    Platform::Animator* animationDie = nullptr;   // the dead figure; bool "fuhuo" starts the revive
    GameController* gameController = nullptr;
    LevelFeedback* feedback = nullptr;  // the flash, shake and lit doors of a wrong door

    void Start() override;
    void Update() override;

    // The runner dies: the dead figure shows and, 2.66 seconds later, GameOver is broadcast.
    void Die();
    void GameOver();
    // Starts the revive animation; 2 seconds later the runner runs back to the centre.
    void Resurgence();
    void ResurgenceNext();

    float Abs(float a);

    // Swipe threshold and run length, for tests and the driver.
    float swipeThreshold() const { return fingerActionSensitivity; }
    float runDuration() const { return time; }

private:
    // Common start of every swipe move: running pose and sound, input and countdown paused.
    void MoveManage();
    // True when the current topic's `result` holds the digit of `result`.
    bool CompareResult(int result);

    // One swipe move in direction `code` (1 up, 2 right, 3 down, 4 left) toward `spot`.
    void Move(int code, Platform::Transform* spot, void (PlayerController::*arrival)());
    // A run tween of the runner to `target`, looking at it, calling `completion` at its end.
    void RunTo(const glm::vec3& target, void (PlayerController::*completion)());

    // Arrival through a right door: placed at the opposite door, the next topic set up.
    void OnMoveToDown();
    void OnMoveToUp();
    void OnMoveToLeft();
    void OnMoveToRight();
    void Arrive(Platform::Transform* entrance);

    void Next();
    void NextRes();

    void ShowFigure(bool alive);

    glm::vec2 start{0.0f, 0.0f};
    glm::vec2 end{0.0f, 0.0f};
    float fingerActionSensitivity = 3.0f;
    bool isup = true;
    float time = 0.4f;
    DataManager* dataManager = nullptr;
};
