#pragma once
// Objects of a built scene found by path, as the driver and the bots name them: "Root/Child/...", the
// first segment a root object, hidden objects included. A missing object fails the test.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "app/automation/object_query.h"
#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace TestSupport {

inline Platform::GameObject* ObjectAt(const std::string& path) {
    std::string error;
    Platform::GameObject* o = App::ObjectQuery::Resolve(App::Json{{"path", path}}, error);
    if (!o) ADD_FAILURE() << "no object at " << path << (error.empty() ? "" : ": " + error);
    return o;
}

// The component T of the object at `path`; a missing object or component fails the test.
template <class T>
T* PartAt(const std::string& path) {
    Platform::GameObject* o = ObjectAt(path);
    T* part = o ? o->GetComponent<T>() : nullptr;
    if (o && !part) ADD_FAILURE() << path << " has no " << typeid(T).name();
    return part;
}

// Every button at or below the object at `path`, by path, hidden ones included.
inline std::map<std::string, Platform::Button*> ButtonsUnder(const std::string& path) {
    std::map<std::string, Platform::Button*> buttons;
    const std::function<void(Platform::GameObject*, const std::string&)> walk = [&](Platform::GameObject* o,
                                                                                   const std::string& at) {
        if (auto* button = o->GetComponent<Platform::Button>()) buttons[at] = button;
        for (Platform::Transform* child : o->transform()->Children())
            walk(child->gameObject(), at + "/" + child->gameObject()->name);
    };
    if (Platform::GameObject* root = ObjectAt(path)) walk(root, path);
    return buttons;
}

// A check that a click event has one listener: `receiver`'s `method`.
using ListenerCheck = std::function<bool(Platform::UIEvent<>&)>;
template <class T>
ListenerCheck Calls(T* receiver, void (T::*method)()) {
    return [receiver, method](Platform::UIEvent<>& e) { return e.listenerCount() == 1 && e.HasListener(receiver, method); };
}
// No listener yet: the button's own component wires it when it wakes.
inline ListenerCheck Unwired() {
    return [](Platform::UIEvent<>& e) { return e.listenerCount() == 0; };
}

// Every button under `canvas` is in `wiring` and passes its check, and every path of `wiring` is a button.
inline void ExpectWiring(const std::string& canvas, const std::map<std::string, ListenerCheck>& wiring) {
    const auto buttons = ButtonsUnder(canvas);
    for (const auto& [path, button] : buttons) {
        const auto expected = wiring.find(path);
        if (expected == wiring.end()) {
            ADD_FAILURE() << path << " is not in the table";
            continue;
        }
        EXPECT_TRUE(expected->second(button->onClick)) << path << " (" << button->onClick.listenerCount() << " listeners)";
    }
    for (const auto& [path, check] : wiring) EXPECT_TRUE(buttons.contains(path)) << path << " is gone";
}

}  // namespace TestSupport
