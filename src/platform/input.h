#pragma once
// The primary pointer (mouse or first touch) as the game reads it in a frame, plus the clicks and drag
// events that the engine delivers in step 4. Front-ends and the driver feed the raw pointer; the engine
// latches it at the start of each frame. Positions are screen pixels with y growing upward.
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

namespace Platform {

class GameObject;
struct PointerEventData;

class Input {
public:
    // What the game reads this frame.
    static bool GetMouseButtonDown(int button = 0);  // pressed this frame
    static bool GetMouseButton(int button = 0);      // held (true in the press frame too)
    static bool GetMouseButtonUp(int button = 0);    // released this frame
    static glm::vec2 mousePosition();

    // Raw pointer from the front-end or the driver; takes effect at the next latch.
    static void SetPointer(bool down, glm::vec2 position);

    // A click on a widget or 3D object, delivered in step 4 of the next frame.
    static void QueueClick(GameObject* target);

    // Finds the object that a drag starting at a screen point would move (a scroll view); set by the
    // widget layer. Without it no drag events are raised.
    static void SetDragTargetFinder(std::function<GameObject*(glm::vec2)> finder);
    // Pixels the pointer must travel while held before a drag begins.
    static constexpr float kDragThreshold = 5.0f;

    // Engine steps.
    static void Latch();
    static void DeliverEvents();

    static void ResetForTests();
};

}  // namespace Platform
