#pragma once
// What the player sees and feels the moment a run goes wrong, on top of the rules: at a wrong door or a
// time-out the screen flashes red and the camera shakes, and the doors that were right light up for a
// moment while the runner falls; a time-out also stamps "Time's up!" over the room until the revive
// offer (or the wait panel) comes. Where the device vibrates, a failure gives a short pulse and a win a
// pattern (longer for gold), never while the sound switch is off. Nothing here touches a rule or a
// timing of the level.
#include <any>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/image.h"

class GameController;
class RoomCamera;

class LevelFeedback : public Platform::Component {
public:
    // Set in the scene.
    GameController* gameController = nullptr;
    Platform::Image* flash = nullptr;            // a red veil over the whole screen, clear at rest
    Platform::GameObject* timeUp = nullptr;      // the "Time's up!" stamp
    Platform::GameObject* doorLights[4] = {};    // a lit frame around door 1 to 4
    RoomCamera* roomCamera = nullptr;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // The runner has been sent through a wrong door.
    void WrongDoor();
    // The countdown ran out on a topic that standing still does not answer.
    void TimeUp();
    // The level is won (in gold or silver): its vibration.
    void Win(bool gold);
    // GameOver listener: the offer or the wait panel takes over.
    void GameOver(std::any data);

    // Seconds since the last failure's feedback began; negative before any.
    float sinceFailure() const { return age; }

private:
    void Failure();
    void Pose();
    void LightRightDoors(bool on);
    // Vibrates, unless the player has switched the sound off.
    static void Buzz(const std::vector<int>& pattern);

    float age = -1.0f;
    bool lightsOn = false;
};
