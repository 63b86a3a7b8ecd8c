#pragma once
// An event of the AdMob stand-in: handlers attached in order, all called in that order when the SDK
// raises it. The SDK raises its events on its own thread, so whoever attaches a handler must hand the
// work over to the main thread itself.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Platform::Services {

template <class... Args>
class AdMobEvent {
public:
    using Handler = std::function<void(Args...)>;

    AdMobEvent() = default;
    AdMobEvent(const AdMobEvent&) = delete;
    AdMobEvent& operator=(const AdMobEvent&) = delete;

    AdMobEvent& operator+=(Handler handler) {
        std::lock_guard<std::mutex> lock(mutex);
        handlers.push_back(std::move(handler));
        return *this;
    }

    void Raise(Args... args) const {
        std::vector<Handler> snapshot;
        {
            std::lock_guard<std::mutex> lock(mutex);
            snapshot = handlers;
        }
        for (const auto& handler : snapshot)
            if (handler) handler(args...);
    }

    size_t HandlerCount() const {
        std::lock_guard<std::mutex> lock(mutex);
        return handlers.size();
    }

private:
    mutable std::mutex mutex;
    std::vector<Handler> handlers;
};

}  // namespace Platform::Services
