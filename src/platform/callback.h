#pragma once
// A call to a method of a receiver that may be gone by the time the call is due: the one form in which
// the engine and the game hold callbacks (delayed calls, tweens, animation end events, widget events,
// event center listeners, advertising callbacks).
//
// - Identity: two callbacks are equal when they have the same receiver and the same method, so a
//   listener is removed by building an equal one again. The same object named through a derived or a
//   base pointer gives equal callbacks.
// - Liveness: the receiver must be a Trackable (every component and object is); the callback keeps its
//   liveness token and drops a call once the receiver's life has ended. A receiver type that cannot be
//   tracked is refused at compile time; a free function or a lambda says what it is with Free (no
//   receiver) or Bind (tied to an owner's life).
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "platform/trackable.h"

namespace Platform {

template <class... Args>
class Callback {
public:
    Callback() = default;

    template <class R, class C>
        requires std::is_base_of_v<C, R>
    static Callback Of(R* receiver, void (C::*method)(Args...)) {
        static_assert(std::is_base_of_v<Trackable, R>,
                      "a callback's receiver must be a Platform::Trackable (every component is), so that a call "
                      "after its destruction is dropped; a free function or lambda goes through Callback::Free");
        using Method = void (C::*)(Args...);
        static_assert(sizeof(Method) <= kMethodSize, "member pointer larger than expected");
        Callback c;
        C* target = receiver;  // held as the method's class: a derived and a base pointer give one identity
        c.receiverPtr = target;
        c.methodType = &typeid(Method);
        std::memcpy(c.method, &method, sizeof(Method));
        c.sameMethod = [](const Callback& a, const Callback& b) {
            Method ma, mb;
            std::memcpy(&ma, a.method, sizeof(Method));
            std::memcpy(&mb, b.method, sizeof(Method));
            return ma == mb;
        };
        c.fn = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        c.Track(static_cast<Trackable*>(receiver));
        return c;
    }

    // A lambda tied to `owner`'s life: dropped once the owner is gone. It has no identity of its own.
    static Callback Bind(std::function<void(Args...)> f, Trackable* owner) {
        Callback c;
        c.fn = std::move(f);
        if (owner) c.Track(owner);
        return c;
    }

    // A free function or a lambda that reaches nothing that can be destroyed; `description` names it in
    // error lines.
    static Callback Free(std::function<void(Args...)> f, std::string description = "a function") {
        Callback c;
        c.fn = std::move(f);
        c.description = std::move(description);
        return c;
    }

    explicit operator bool() const { return static_cast<bool>(fn); }
    bool ReceiverAlive() const { return !owner || !life.expired(); }

    // Calls unless the receiver is gone; true when it was called.
    bool operator()(Args... args) const {
        if (!fn || !ReceiverAlive()) return false;
        fn(std::forward<Args>(args)...);
        return true;
    }

    // What the callback reaches, for error lines: the receiver's own description (an object's path)
    // while it is alive.
    std::string Where() const {
        if (!description.empty()) return description;
        if (!owner) return "a function";
        return ReceiverAlive() ? owner->Describe() : "a destroyed receiver";
    }

    // The receiver's life, for those who prune callbacks when it ends; nullptr for free functions.
    Trackable* tracked() const { return ReceiverAlive() ? owner : nullptr; }

    // Same receiver and same method (callbacks built with Of).
    bool SameTarget(const Callback& other) const {
        return methodType && other.methodType && receiverPtr == other.receiverPtr &&
               std::type_index(*methodType) == std::type_index(*other.methodType) && sameMethod(*this, other);
    }
    friend bool operator==(const Callback& a, const Callback& b) { return a.SameTarget(b); }
    // The receiver as equality sees it (null for a callback without identity): equal callbacks share it.
    const void* identity() const { return receiverPtr; }

private:
    // Room for a pointer to a member function of any class without virtual bases (two words).
    static constexpr size_t kMethodSize = 2 * sizeof(void*);

    void Track(Trackable* receiver) {
        owner = receiver;
        life = receiver->LifeToken();
    }

    std::function<void(Args...)> fn;
    Trackable* owner = nullptr;  // dereferenced only while `life` holds
    std::weak_ptr<const void> life;
    std::string description;
    const void* receiverPtr = nullptr;
    const std::type_info* methodType = nullptr;
    alignas(void*) unsigned char method[kMethodSize] = {};
    bool (*sameMethod)(const Callback&, const Callback&) = nullptr;
};

}  // namespace Platform
