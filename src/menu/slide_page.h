#pragma once
// The world pager: a carousel of world cards with the centred one at full size, page dots below, and
// swipe paging (one world per 0.3-second step). After a world has been unlocked it walks by itself to
// that world's card and starts the card's lock-opening animation. `controlSwitch` is the input gate of
// the whole world map: swipes are read, and level buttons take clicks, only while it is true.
//
// The content's children are the cards in display order on equally spaced slots; child 2 is the centre,
// and there are two more cards than worlds. The centred world is DataManager::pageID - 2, and pageID
// survives scene loads, so the menu reopens on the world the player left.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/component.h"
#include "platform/transform.h"

class DataManager;

class SlidePage : public Platform::Component {
public:
    Platform::Transform* content = nullptr;      // set in the scene: the cards
    Platform::Transform* toggleGroup = nullptr;  // set in the scene: child p is the dot of page p
    bool controlSwitch = true;
    glm::vec2 start{0.0f};  // pointer at the start of the current swipe, screen pixels
    glm::vec2 end{0.0f};    // latest pointer while held
    float fingerActionSensitivity = 0.0f;  // swipe threshold: 5% of the screen width
    bool isup = true;       // released since the last press that started a swipe
    glm::vec3 tempPos{0.0f};  // where the wrapping card goes at the end of a step
    DataManager* dataManager = nullptr;

    SlidePage();

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Arranges the carousel for the current pageID.
    void StartPage();

private:
    // Delayed-call targets.
    void NewLock();
    void NewLockLeftEnd();
    void LeftEnd();
    void RightEnd();

    void NewWorldCheck();
    void LeftStep();
    void RightStep();
    // The moves and scalings of a step to the next world (without its end).
    void MoveLeft();

    int CardCount() const;
    // pageID by one, its dot on, input off, the slide sound.
    void StepTaken(int direction);
    // Child 0 to tempPos, as the last child.
    void WrapFirstToEnd();
    // Input on again; a finger still down measures its next swipe from here.
    void InputBack();
    void TurnOnDot();
};
