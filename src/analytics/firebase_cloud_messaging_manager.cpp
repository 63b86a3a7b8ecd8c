#include "analytics/firebase_cloud_messaging_manager.h"

#include "platform/process_state.h"
#include "platform/worker.h"

namespace Script::FirebaseCloudMessaging {

using Platform::Services::FirebaseMessaging;

std::atomic<FirebaseCloudMessagingManager*> FirebaseCloudMessagingManager::_firebaseCloudMessagingManager{nullptr};
std::mutex FirebaseCloudMessagingManager::Locker;

FirebaseCloudMessagingManager* FirebaseCloudMessagingManager::GetInstance() {
    FirebaseCloudMessagingManager* instance = _firebaseCloudMessagingManager.load();
    if (instance == nullptr) {
        std::lock_guard<std::mutex> lock(Locker);
        instance = _firebaseCloudMessagingManager.load();
        if (instance == nullptr) {
            instance = new FirebaseCloudMessagingManager();
            _firebaseCloudMessagingManager.store(instance);
        }
    }
    return instance;
}

void FirebaseCloudMessagingManager::Initialize() {
    // Every ready report subscribes again; the service counts the repeats of this one subscriber.
    FirebaseMessaging::SubscribeTokenReceived(
        [this](const void* sender, const auto& token) { OnTokenReceived(sender, token); }, this);
    FirebaseMessaging::SubscribeMessageReceived(
        [this](const void* sender, const auto& e) { OnMessageReceived(sender, e); }, this);
}

void FirebaseCloudMessagingManager::OnTokenReceived(const void*, const Platform::Services::TokenReceivedEventArgs&) {}

void FirebaseCloudMessagingManager::OnMessageReceived(const void*,
                                                      const Platform::Services::MessageReceivedEventArgs&) {}

void FirebaseCloudMessagingManager::ResetForTests() {
    // No worker may be delivering a token to the old instance while it goes.
    Platform::Worker::WaitAll();
    std::lock_guard<std::mutex> lock(Locker);
    delete _firebaseCloudMessagingManager.exchange(nullptr);
}

}  // namespace Script::FirebaseCloudMessaging

namespace {
const Platform::ProcessState::SignUp kProcessState{"FirebaseCloudMessagingManager", Platform::ProcessState::Order::Game, &Script::FirebaseCloudMessaging::FirebaseCloudMessagingManager::ResetForTests};
}  // namespace
