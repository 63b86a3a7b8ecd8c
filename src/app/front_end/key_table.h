#pragma once
// The keys of every drawing front-end, in one table: each key is named both as the browser names it
// (KeyboardEvent.code, layout-independent) and as GLFW numbers it, so the window and the page cannot
// bind a key differently. A key does one thing in a level and may do another on the world map.
#include <glm/vec2.hpp>

namespace App {

class KeyTable {
public:
    enum class Action {
        None,
        Stroke,      // a swipe in `direction`, as a finger would make it
        ClosePanel,  // a click on the close button of the topmost open panel
    };
    struct Effect {
        Action action = Action::None;
        glm::vec2 direction{0.0f};
    };
    struct Key {
        const char* code;  // the browser's name
        int glfwKey;       // GLFW's number
        Effect inLevel;
        Effect onMap;
    };

    // The key's row, or nullptr for a key the game leaves alone (the browser's own keys stay the
    // browser's).
    static const Key* ForCode(const char* code);
    static const Key* ForGlfwKey(int key);
};

}  // namespace App
