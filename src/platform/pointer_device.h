#pragma once
// A real pointing device (a mouse, a touch screen) as the game's input. A front-end reports press,
// move and release in screen pixels (y up); the device feeds the engine's pointer one change a frame,
// so a press and a release that fall between two frames are still seen: the press shows in one frame,
// the next holds at the last position, the one after releases there; so a quick flick still swipes.
//
// A click is decided from the events themselves, not from a per-frame sample: a press and a release
// with no travel past the drag threshold between them, over the same click target (the widget the UI raycast finds,
// else the 3D object whose collider the main camera's ray meets first) go the way of the driver's
// click (Input::QueueClick).
//
// Keys swipe too: the driver's stroke (a press at the screen centre, six moves, a release) fed frame
// by frame, one stroke at a time; a stroke asked for during another or while the pointer is held waits.
#include <deque>
#include <memory>

#include <glm/vec2.hpp>

namespace Platform {

class GameObject;

class PointerDevice {
public:
    void Press(glm::vec2 position);
    void Move(glm::vec2 position);
    // `inside` false: released off the play area (at the last position, no click).
    void Release(glm::vec2 position, bool inside = true);
    void Swipe(glm::vec2 direction);

    // Before each game frame: the next pointer change or stroke step.
    void BeforeFrame();

    bool held() const { return down; }

    // The click target at a screen point: a widget that takes clicks, else a 3D object with a collider
    // (unless a widget that takes no clicks covers the point).
    static GameObject* ClickTargetAt(glm::vec2 point);

    static constexpr int kStrokeMoves = 6;
    static constexpr float kStrokePixels = 100.0f;

private:
    enum class Kind { Press, Move, Release, ReleaseOutside };
    struct Event {
        Kind kind;
        glm::vec2 position;
    };
    void Released(glm::vec2 at, bool inside);

    std::deque<Event> events;
    std::deque<glm::vec2> swipes;  // directions waiting for their stroke
    bool down = false;             // as the engine was last told
    glm::vec2 last{0.0f};
    glm::vec2 pressAt{0.0f};
    glm::vec2 shown{0.0f};   // the position the engine was last given
    bool travelled = false;  // moved past the drag threshold since the press: no click
    GameObject* pressTarget = nullptr;
    std::weak_ptr<const void> pressLife;
    int strokeFrame = -1;  // -1: no stroke under way
    glm::vec2 strokeDir{0.0f};
};

}  // namespace Platform
