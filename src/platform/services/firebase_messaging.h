#pragma once
// Stand-in for Firebase Cloud Messaging: subscription lists for the registration-token notice and the
// incoming-message notice. Subscribing to the token notice registers the device: a token is then
// delivered to that handler from a worker thread. Handlers get the sender (this service) and the
// notice. Safe from any thread; handlers are called without the service's lock held.
#include <functional>
#include <map>
#include <string>

namespace Platform::Services {

struct TokenReceivedEventArgs {
    std::string token;
};

struct FirebaseMessage {
    std::string from;
    std::string messageId;
    std::map<std::string, std::string> data;
};

struct MessageReceivedEventArgs {
    FirebaseMessage message;
};

class FirebaseMessaging {
public:
    using TokenHandler = std::function<void(const void* sender, const TokenReceivedEventArgs& token)>;
    using MessageHandler = std::function<void(const void* sender, const MessageReceivedEventArgs& e)>;

    // The token that registration hands out.
    static constexpr const char* kDeviceToken = "quizrun-local-device-token";

    // A subscriber that names itself (its object) and subscribes again is counted again, as the real
    // service would, but held once: a game that subscribes at every menu visit keeps a bounded record.
    static void SubscribeTokenReceived(TokenHandler handler, const void* subscriber = nullptr);
    static void SubscribeMessageReceived(MessageHandler handler, const void* subscriber = nullptr);

    static size_t TokenReceivedSubscriptions();
    static size_t MessageReceivedSubscriptions();

    // Delivers a message to every message subscription, on a worker thread (as a push would arrive).
    static void DeliverMessage(FirebaseMessage message);

    // Waits for pending deliveries, then drops every subscription.
    static void ResetForTests();
};

}  // namespace Platform::Services
