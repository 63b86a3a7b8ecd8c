#pragma once
// A call to a method of a receiver that may be gone by the time the call is due. The callback keeps the
// receiver's liveness token (when it has one) and drops the call once the receiver is destroyed.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/trackable.h"

namespace Platform {

template <class... Args>
class Callback {
public:
    Callback() = default;

    template <class T>
    static Callback Of(T* receiver, void (T::*method)(Args...)) {
        Callback c;
        c.fn = [receiver, method](Args... args) { (receiver->*method)(std::forward<Args>(args)...); };
        if constexpr (std::is_base_of_v<Trackable, T>) {
            c.life = receiver->LifeToken();
            c.tracked = true;
        }
        c.where = typeid(T).name();
        c.receiverPtr = receiver;
        c.methodKey.assign(reinterpret_cast<const char*>(&method), sizeof(method));
        return c;
    }

    // A free function or lambda; `owner` (optional) ties it to a receiver's life.
    static Callback Bind(std::function<void(Args...)> f, const Trackable* owner = nullptr) {
        Callback c;
        c.fn = std::move(f);
        if (owner) {
            c.life = owner->LifeToken();
            c.tracked = true;
        }
        return c;
    }

    explicit operator bool() const { return static_cast<bool>(fn); }
    bool ReceiverAlive() const { return !tracked || !life.expired(); }

    // Calls the method unless the receiver is gone; true when it was called.
    bool operator()(Args... args) const {
        if (!fn || !ReceiverAlive()) return false;
        fn(std::forward<Args>(args)...);
        return true;
    }

    // What the callback reaches, for error lines (the receiver's type, or its object's name).
    const std::string& receiverType() const { return where; }
    void SetDescription(std::string description) { where = std::move(description); }
    const void* receiver() const { return receiverPtr; }
    // Same receiver and same method (callbacks built with Of).
    bool SameTarget(const Callback& other) const {
        return receiverPtr == other.receiverPtr && methodKey == other.methodKey && !methodKey.empty();
    }

private:
    std::function<void(Args...)> fn;
    std::weak_ptr<const void> life;
    bool tracked = false;
    std::string where;
    const void* receiverPtr = nullptr;
    std::string methodKey;
};

}  // namespace Platform
