/*
 * Keeps token handlers and message handlers in two lists behind one mutex and calls them from jobs
 * given to Worker. A token subscription is answered straight away by a job of its own, while a
 * message subscription waits for DeliverMessage, which copies the list under the lock and walks
 * the copy in the job. Since the jobs do not hold the lock, a handler may itself subscribe without
 * deadlocking.
 */
#include "platform/services/firebase_messaging.h"

#include <mutex>
#include <vector>

#include "platform/worker.h"
#include "platform/process_state.h"

namespace Platform::Services {
namespace {

// One subscriber's handler and how many times it subscribed.
template <typename Handler>
struct Subscription {
    Handler handler;
    const void* subscriber = nullptr;
    size_t times = 1;
};

// A null subscriber is never matched, so each anonymous subscription gets its own entry. For a
// named one the first handler stays and later ones are dropped: three calls leave one entry with
// times at 3.
template <typename Handler>
void Add(std::vector<Subscription<Handler>>& list, Handler handler, const void* subscriber) {
    if (subscriber)
        for (auto& s : list)
            if (s.subscriber == subscriber) {
                ++s.times;
                return;
            }
    list.push_back({std::move(handler), subscriber, 1});
}

template <typename Handler>
size_t Count(const std::vector<Subscription<Handler>>& list) {
    // Adds up subscriptions, not entries: two entries with times 3 and 1 give 4.
    size_t n = 0;
    for (const auto& s : list) n += s.times;
    return n;
}

struct State {
    std::mutex mutex;
    std::vector<Subscription<FirebaseMessaging::TokenHandler>> tokenHandlers;
    std::vector<Subscription<FirebaseMessaging::MessageHandler>> messageHandlers;
};

State& TheState() {
    static State state;
    return state;
}

// The sender passed to handlers: the service itself.
const void* Sender() { return &TheState(); }

}  // namespace

void FirebaseMessaging::SubscribeTokenReceived(TokenHandler handler, const void* subscriber) {
    if (!handler) return;
    {
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        // The handler is copied here because the job below still needs it.
        Add(s.tokenHandlers, handler, subscriber);
    }
    // The token goes to the handler just passed in, even when Add kept an earlier one for this
    // subscriber, and other handlers in the list are not called.
    Worker::Run([handler = std::move(handler)] { handler(Sender(), TokenReceivedEventArgs{kDeviceToken}); });
}

void FirebaseMessaging::SubscribeMessageReceived(MessageHandler handler, const void* subscriber) {
    if (!handler) return;
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    Add(s.messageHandlers, std::move(handler), subscriber);
}

size_t FirebaseMessaging::TokenReceivedSubscriptions() {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return Count(s.tokenHandlers);
}

size_t FirebaseMessaging::MessageReceivedSubscriptions() {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return Count(s.messageHandlers);
}

void FirebaseMessaging::DeliverMessage(FirebaseMessage message) {
    std::vector<Subscription<MessageHandler>> handlers;
    {
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        // The copy fixes the recipients: a handler subscribed after this point does not get this
        // message.
        handlers = s.messageHandlers;
    }
    Worker::Run([handlers = std::move(handlers), message = std::move(message)] {
        const MessageReceivedEventArgs e{message};
        // A subscriber counted three times gets the message three times, through its one stored
        // handler.
        for (const auto& s : handlers)
            for (size_t i = 0; i < s.times; ++i) s.handler(Sender(), e);
    });
}

void FirebaseMessaging::ResetForTests() {
    // Has to come before the lock: a pending handler that subscribes needs the mutex, and waiting
    // for it while holding that mutex would deadlock.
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
