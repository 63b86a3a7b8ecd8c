#include "app/front_end/key_table.h"

#include <cstring>

#define GLFW_INCLUDE_NONE  // the key numbers only
#include <GLFW/glfw3.h>

namespace App {
namespace {

using Action = KeyTable::Action;

constexpr KeyTable::Effect Swipe(float x, float y) { return {Action::Stroke, {x, y}}; }
constexpr KeyTable::Effect kClose{Action::ClosePanel, {0.0f, 0.0f}};
constexpr KeyTable::Effect kNothing{};

// Arrows and WASD take the doors in a level. On the map Right and D bring the next world, as a finger
// swiping to the left does, and Left and A the previous one. Escape closes the map's open panel and
// does nothing in a level (a level is left from its panels only).
constexpr KeyTable::Key kKeys[] = {
    {"ArrowUp", GLFW_KEY_UP, Swipe(0, 1), Swipe(0, 1)},
    {"KeyW", GLFW_KEY_W, Swipe(0, 1), Swipe(0, 1)},
    {"ArrowDown", GLFW_KEY_DOWN, Swipe(0, -1), Swipe(0, -1)},
    {"KeyS", GLFW_KEY_S, Swipe(0, -1), Swipe(0, -1)},
    {"ArrowLeft", GLFW_KEY_LEFT, Swipe(-1, 0), Swipe(1, 0)},
    {"KeyA", GLFW_KEY_A, Swipe(-1, 0), Swipe(1, 0)},
    {"ArrowRight", GLFW_KEY_RIGHT, Swipe(1, 0), Swipe(-1, 0)},
    {"KeyD", GLFW_KEY_D, Swipe(1, 0), Swipe(-1, 0)},
    {"Escape", GLFW_KEY_ESCAPE, kNothing, kClose},
};

}  // namespace

const KeyTable::Key* KeyTable::ForCode(const char* code) {
    if (!code) return nullptr;
    for (const Key& k : kKeys)
        if (!std::strcmp(k.code, code)) return &k;
    return nullptr;
}

const KeyTable::Key* KeyTable::ForGlfwKey(int key) {
    for (const Key& k : kKeys)
        if (k.glfwKey == key) return &k;
    return nullptr;
}

}  // namespace App
