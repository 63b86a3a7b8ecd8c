/*
 * Labels objects, remembers the latest one of each kind and packs events for the SDK thread. The
 * serial and latest-object tables are keyed by kind and share one mutex. RaiseEvents wraps a batch
 * in a task that passes to AdMobSdkThread.
 */
#include "platform/services/admob_sdk_object.h"

#include <map>
#include <mutex>

#include "platform/services/admob_sdk_journal.h"
#include "platform/services/admob_sdk_thread.h"
#include "platform/process_state.h"

namespace Platform::Services {
namespace {

std::mutex& SerialMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<std::string, int>& Serials() {
    static std::map<std::string, int> serials;
    return serials;
}
std::map<std::string, std::weak_ptr<AdMobSdkObject>>& Latest() {
    static std::map<std::string, std::weak_ptr<AdMobSdkObject>> latest;
    return latest;
}

}  // namespace

AdMobSdkObject::AdMobSdkObject(const std::string& kind) : kindName(kind) {
    std::lock_guard<std::mutex> lock(SerialMutex());
    // A kind seen for the first time starts from 0, so its first object becomes, for example,
    // RewardedAd#1.
    name = kind + "#" + std::to_string(++Serials()[kind]);
}

void AdMobSdkObject::ResetForTests() {
    std::lock_guard<std::mutex> lock(SerialMutex());
    Serials().clear();
    Latest().clear();
}

void AdMobSdkObject::Remember(const std::shared_ptr<AdMobSdkObject>& object) {
    std::lock_guard<std::mutex> lock(SerialMutex());
    Latest()[object->kindName] = object;
}

std::shared_ptr<AdMobSdkObject> AdMobSdkObject::LastCreated(const std::string& kind) {
    std::lock_guard<std::mutex> lock(SerialMutex());
    const auto it = Latest().find(kind);
    // The table holds weak pointers, so this gives null once the object is gone.
    return it == Latest().end() ? nullptr : it->second.lock();
}

void AdMobSdkObject::Note(const std::string& call) const { AdMobSdkJournal::Record(name + " " + call); }

void AdMobSdkObject::RaiseEvents(std::vector<Raised> events, When when) {
    // shared_from_this needs an owning shared_ptr, so events must not be raised from a
    // constructor.
    AdMobSdkThread::Event task = [self = shared_from_this(), events = std::move(events)]() -> std::function<void()> {
        // Checked at hand-over, not when the event was asked for; destroying the object later,
        // while the batch runs, does not stop it.
        if (self->destroyed()) return {};
        return [self, events] {
            for (const auto& e : events) e.raise();
        };
    };
    if (when == When::BetweenFrames)
        AdMobSdkThread::RaiseBetweenFrames(std::move(task));
    else
        AdMobSdkThread::Raise(std::move(task));
}

}  // namespace Platform::Services

namespace {
const Platform::ProcessState::SignUp kProcessState{"AdMobSdkObject", Platform::ProcessState::Order::Services, &Platform::Services::AdMobSdkObject::ResetForTests};
}  // namespace
