#pragma once
// A liveness token for anything that callbacks may reach after it is gone. A callback stores the weak
// token next to its receiver and drops the call once the token has expired, so a stale receiver is
// detected, never dereferenced. The engine ends a component's life right after its OnDestroy, before the
// memory goes; whoever keeps callbacks of a receiver (the event center) may ask to hear of that moment,
// to prune them.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) : alive(std::make_shared<char>(0)) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() { EndLife(); }

    std::weak_ptr<const void> LifeToken() const { return alive; }
    bool isAlive() const { return static_cast<bool>(alive); }

    // What error lines call this receiver (a scene object's path for objects and components).
    virtual std::string Describe() const { return "a receiver"; }

    // `onEnd` runs once when this life ends, after the token has expired (added once per function).
    void WhenLifeEnds(void (*onEnd)()) {
        if (alive && std::find(watchers.begin(), watchers.end(), onEnd) == watchers.end()) watchers.push_back(onEnd);
    }

protected:
    // Expires the token and tells the watchers (the engine calls it when it destroys a component).
    void EndLife() {
        if (!alive) return;
        alive.reset();
        std::vector<void (*)()> toTell;
        toTell.swap(watchers);
        for (auto* tell : toTell) tell();
    }

private:
    std::shared_ptr<char> alive = std::make_shared<char>(0);
    std::vector<void (*)()> watchers;
};

// True while the receiver behind `token` is alive.
inline bool IsAlive(const std::weak_ptr<const void>& token) { return !token.expired(); }

}  // namespace Platform
