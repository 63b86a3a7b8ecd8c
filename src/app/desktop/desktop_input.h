#pragma once
// The window's mouse and keys as the game's input. Mouse drags are the pointer; a click is decided
// from the events themselves (a press and a release within the drag threshold over the same click
// target: the widget the raycast finds, else the 3D object the camera's ray meets first) and goes the
// way of the driver's click (Input::QueueClick). One pointer change is applied per frame, so a press
// and a release that fall between two frames are still seen: the press shows in one frame, the next
// holds at the last position and releases there.
//
// Arrow keys and WASD swipe (the driver's stroke, fed frame by frame; one stroke per key press,
// repeats ignored; a key pressed during a stroke or a mouse press waits its turn). Escape closes the
// topmost open panel of the map.
#include <deque>
#include <memory>

#include <glm/vec2.hpp>

struct GLFWwindow;

namespace Platform {
class GameObject;
}

namespace App {

class DesktopWindow;

class DesktopInput {
public:
    // Installs the window's callbacks (one input per window).
    void Attach(DesktopWindow& window);
    void Detach();

    // Before each game frame: applies the next pointer change or stroke step.
    void BeforeFrame();

    // The click target at a play-area point: a widget, else a 3D object with a collider.
    static Platform::GameObject* ClickTargetAt(glm::vec2 point);
    // Escape's work: closes the topmost open panel of the map (a click on its close button).
    static bool CloseTopPanel();

private:
    enum class Kind { Press, Move, Release };
    struct Event {
        Kind kind;
        glm::vec2 position;
    };
    static void OnCursor(GLFWwindow* w, double x, double y);
    static void OnButton(GLFWwindow* w, int button, int action, int mods);
    static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);
    void Release(glm::vec2 at);

    DesktopWindow* window = nullptr;
    std::deque<Event> events;
    std::deque<glm::vec2> keySwipes;  // directions waiting for their stroke
    bool mouseDown = false;           // as the game was last told
    glm::vec2 last{0.0f};
    glm::vec2 pressAt{0.0f};
    Platform::GameObject* pressTarget = nullptr;
    std::weak_ptr<const void> pressLife;
    int strokeFrame = -1;  // -1: no stroke
    glm::vec2 strokeDir{0.0f};
    bool escape = false;
};

}  // namespace App
