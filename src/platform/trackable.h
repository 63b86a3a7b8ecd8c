#pragma once
// A liveness token for anything that callbacks may reach after it is gone. A callback stores the weak
// token next to its receiver and drops the call once the token has expired, so a stale receiver is
// detected, never dereferenced.
#include <memory>

namespace Platform {

class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) : alive(std::make_shared<char>(0)) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    std::weak_ptr<const void> LifeToken() const { return alive; }

protected:
    // Expires the token before the object is gone (the engine calls it when it destroys a component).
    void EndLife() { alive.reset(); }

private:
    std::shared_ptr<char> alive = std::make_shared<char>(0);
};

// True while the receiver behind `token` is alive.
inline bool IsAlive(const std::weak_ptr<const void>& token) { return !token.expired(); }

}  // namespace Platform
