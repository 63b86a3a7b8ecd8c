#pragma once
// Push messaging: once Firebase is ready, subscribes to the registration-token and incoming-message
// notices. The game does nothing with what arrives.
#include <atomic>
#include <mutex>

#include "platform/services/firebase_messaging.h"

namespace Script::FirebaseCloudMessaging {

class FirebaseCloudMessagingManager {
public:
    // Created on first call, under a lock, from any thread.
    static FirebaseCloudMessagingManager* GetInstance();

    // Subscribes OnTokenReceived, then OnMessageReceived. Every call subscribes again.
    void Initialize();

    void OnTokenReceived(const void* sender, const Platform::Services::TokenReceivedEventArgs& token);
    void OnMessageReceived(const void* sender, const Platform::Services::MessageReceivedEventArgs& e);

    // Drops the instance and the subscriptions it made (tests only).
    static void ResetForTests();

private:
    FirebaseCloudMessagingManager() = default;

    static std::atomic<FirebaseCloudMessagingManager*> _firebaseCloudMessagingManager;
    static std::mutex Locker;
};

}  // namespace Script::FirebaseCloudMessaging
