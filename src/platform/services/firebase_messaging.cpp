#include "platform/services/firebase_messaging.h"

#include <mutex>
#include <vector>

#include "platform/worker.h"
#include "platform/process_state.h"

namespace Platform::Services {
namespace {

struct State {
    std::mutex mutex;
    std::vector<FirebaseMessaging::TokenHandler> tokenHandlers;
    std::vector<FirebaseMessaging::MessageHandler> messageHandlers;
};

State& TheState() {
    static State state;
    return state;
}

// The sender passed to handlers: the service itself.
const void* Sender() { return &TheState(); }

}  // namespace

void FirebaseMessaging::SubscribeTokenReceived(TokenHandler handler) {
    if (!handler) return;
    {
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.tokenHandlers.push_back(handler);
    }
    Worker::Run([handler = std::move(handler)] { handler(Sender(), TokenReceivedEventArgs{kDeviceToken}); });
}

void FirebaseMessaging::SubscribeMessageReceived(MessageHandler handler) {
    if (!handler) return;
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.messageHandlers.push_back(std::move(handler));
}

size_t FirebaseMessaging::TokenReceivedSubscriptions() {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.tokenHandlers.size();
}

size_t FirebaseMessaging::MessageReceivedSubscriptions() {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.messageHandlers.size();
}

void FirebaseMessaging::DeliverMessage(FirebaseMessage message) {
    std::vector<MessageHandler> handlers;
    {
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        handlers = s.messageHandlers;
    }
    Worker::Run([handlers = std::move(handlers), message = std::move(message)] {
        const MessageReceivedEventArgs e{message};
        for (const auto& handler : handlers) handler(Sender(), e);
    });
}

void FirebaseMessaging::ResetForTests() {
    Worker::WaitAll();
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.tokenHandlers.clear();
    s.messageHandlers.clear();
}

}  // namespace Platform::Services

namespace {
const Platform::ProcessState::SignUp kProcessState{"FirebaseMessaging", Platform::ProcessState::Order::Services, &Platform::Services::FirebaseMessaging::ResetForTests};
}  // namespace
