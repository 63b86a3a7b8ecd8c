#pragma once
// The listeners of a widget's event (a button's click, a toggle's change): receivers with one of their
// methods, called in the order they were added. A listener whose receiver has been destroyed is never
// called and leaves the list at its next use (an add, a count, an invoke), even when the receiver forgot
// to remove it.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/callback.h"

namespace Platform {

template <class... Args>
class UIEvent {
public:
    template <class T>
    void AddListener(T* receiver, void (T::*method)(Args...)) {
        AddListener(Callback<Args...>::Of(receiver, method));
    }
    void AddListener(Callback<Args...> call) {
        Prune();
        listeners.push_back(std::move(call));
    }

    // Removes every listener with this receiver and method.
    template <class T>
    void RemoveListener(T* receiver, void (T::*method)(Args...)) {
        const auto key = Callback<Args...>::Of(receiver, method);
        std::erase_if(listeners, [&](const Callback<Args...>& c) { return c.SameTarget(key); });
    }
    void RemoveAllListeners() { listeners.clear(); }

    // A live listener with this receiver and method is there (how a scene's wiring is checked).
    template <class T>
    bool HasListener(T* receiver, void (T::*method)(Args...)) const {
        const auto key = Callback<Args...>::Of(receiver, method);
        return std::any_of(listeners.begin(), listeners.end(),
                           [&](const Callback<Args...>& c) { return c.ReceiverAlive() && c.SameTarget(key); });
    }

    int listenerCount() {
        Prune();
        return static_cast<int>(listeners.size());
    }

    // Calls every live listener; listeners added or removed meanwhile take effect from the next call.
    void Invoke(Args... args) {
        Prune();
        const auto snapshot = listeners;
        for (const auto& call : snapshot) call(args...);
    }

private:
    void Prune() {
        std::erase_if(listeners, [](const Callback<Args...>& c) { return !c || !c.ReceiverAlive(); });
    }

    std::vector<Callback<Args...>> listeners;
};

}  // namespace Platform
