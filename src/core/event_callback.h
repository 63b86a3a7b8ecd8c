#pragma once
// A listener of the EventCenter: a receiver object and one of its methods taking the payload. Two
// listeners are equal when they have the same receiver and the same method, so a component removes its
// listener by building an equal one again:
//
//   EventCenter::AddListener(EventTypeGame::GameOver, EventCallback::Of(this, &GameUIManager::GameOver));
//   EventCenter::RemoveListener(EventTypeGame::GameOver, EventCallback::Of(this, &GameUIManager::GameOver));
//
// When the receiver is a Platform::Trackable (every component is), the listener keeps its liveness token
// and a call that reaches a destroyed receiver is dropped.
#include <any>
#include <cstring>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "platform/trackable.h"

namespace Utils::Event {

class EventCallback {
public:
    template <class R, class C>
        requires std::is_base_of_v<C, R>
    static EventCallback Of(R* receiver, void (C::*method)(std::any)) {
        using Method = void (C::*)(std::any);
        static_assert(sizeof(Method) <= kMethodSize, "member pointer larger than expected");
        EventCallback cb;
        // Held as the method's class, so the same object named through a derived or a base pointer
        // gives equal listeners.
        C* target = receiver;
        cb.receiver = target;
        cb.methodType = &typeid(Method);
        std::memcpy(cb.method, &method, sizeof(Method));
        cb.invoke = [](const EventCallback& self, const std::any& data) {
            Method m;
            std::memcpy(&m, self.method, sizeof(Method));
            (static_cast<C*>(self.receiver)->*m)(data);
        };
        cb.sameMethod = [](const EventCallback& a, const EventCallback& b) {
            Method ma, mb;
            std::memcpy(&ma, a.method, sizeof(Method));
            std::memcpy(&mb, b.method, sizeof(Method));
            return ma == mb;
        };
        if constexpr (std::is_base_of_v<Platform::Trackable, R>) {
            cb.token = static_cast<const Platform::Trackable*>(receiver)->LifeToken();
            cb.tracked = true;
        }
        return cb;
    }

    // Calls the method with the payload, unless the receiver is known to be gone.
    void operator()(const std::any& data) const {
        if (!IsLive()) return;
        invoke(*this, data);
    }

    // False once a tracked receiver has been destroyed; an untracked receiver is always taken as live.
    bool IsLive() const { return !tracked || Platform::IsAlive(token); }

    friend bool operator==(const EventCallback& a, const EventCallback& b) {
        return a.receiver == b.receiver && std::type_index(*a.methodType) == std::type_index(*b.methodType) &&
               a.sameMethod(a, b);
    }

private:
    // Room for a pointer to a member function of any class without virtual bases (two words).
    static constexpr size_t kMethodSize = 2 * sizeof(void*);

    EventCallback() = default;

    void* receiver = nullptr;
    const std::type_info* methodType = nullptr;
    alignas(void*) unsigned char method[kMethodSize] = {};
    void (*invoke)(const EventCallback&, const std::any&) = nullptr;
    bool (*sameMethod)(const EventCallback&, const EventCallback&) = nullptr;
    std::weak_ptr<const void> token;
    bool tracked = false;
};

}  // namespace Utils::Event
