#pragma once
// What every object of the AdMob stand-in shares: a label for the journal ("RewardedAd#2", numbered per
// kind), the destroyed state, and raising events on the SDK thread. An object keeps itself alive until
// its pending events are raised; an object destroyed before its events are handed to the SDK thread
// raises nothing more.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Services {

class AdMobSdkObject : public std::enable_shared_from_this<AdMobSdkObject> {
public:
    AdMobSdkObject(const AdMobSdkObject&) = delete;
    AdMobSdkObject& operator=(const AdMobSdkObject&) = delete;
    virtual ~AdMobSdkObject() = default;

    const std::string& label() const { return name; }
    bool destroyed() const { return isDestroyed.load(); }

    // Forgets the numbering and the objects last created.
    static void ResetForTests();

protected:
    explicit AdMobSdkObject(const std::string& kind);

    // The object of `kind` created last, while it lives (for tests and tools that act as the viewer).
    static void Remember(const std::shared_ptr<AdMobSdkObject>& object);
    static std::shared_ptr<AdMobSdkObject> LastCreated(const std::string& kind);

    // Writes "<label> <call>" to the journal.
    void Note(const std::string& call) const;
    void MarkDestroyed() { isDestroyed.store(true); }

    struct Raised {
        std::string event;            // the event's name, for readers of the code and debuggers
        std::function<void()> raise;  // calls the event's handlers
    };
    enum class When { FromFrameLoop, BetweenFrames };
    // Raises the events on the SDK thread, in this order, as one batch.
    void RaiseEvents(std::vector<Raised> events, When when);

private:
    std::string kindName;
    std::string name;
    std::atomic<bool> isDestroyed{false};
};

}  // namespace Platform::Services
