/*
 * Covers token and message subscriptions: how they are counted, that their handlers run on worker
 * threads, and that a reset removes them. Subscribing is enough to bring a token, while messages
 * come only when a test delivers one. Handlers write to locals of the test, so results are read
 * after WaitAll, and the reset at the end leaves no subscription holding references to them.
 */
#include "platform/services/firebase_messaging.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/worker.h"
#include "support/game_reset.h"

using Platform::Services::FirebaseMessage;
using Platform::Services::FirebaseMessaging;

TEST(FirebaseMessagingThreads, ATokenArrivesOnAWorkerAfterRegistration) {
    // Subscriptions are process-wide, so the exact counts below need a fresh start.
    TestSupport::FreshProcess();
    // Token and message handlers run off the main thread, and appending to a vector is not atomic,
    // so both take this lock.
    std::mutex mutex;
    std::vector<std::string> tokens;
    std::vector<std::string> froms;
    std::atomic<bool> onOtherThread{false};
    const auto mainThread = std::this_thread::get_id();

    FirebaseMessaging::SubscribeTokenReceived([&](const void* sender, const auto& e) {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_NE(sender, nullptr);
        tokens.push_back(e.token);
        onOtherThread = std::this_thread::get_id() != mainThread;
    });
    FirebaseMessaging::SubscribeMessageReceived([&](const void*, const auto& e) {
        std::lock_guard<std::mutex> lock(mutex);
        froms.push_back(e.message.from);
    });
    // The counts are known as soon as the subscribe calls return, without waiting for a worker.
    EXPECT_EQ(FirebaseMessaging::TokenReceivedSubscriptions(), 1u);
    EXPECT_EQ(FirebaseMessaging::MessageReceivedSubscriptions(), 1u);

    FirebaseMessaging::DeliverMessage(FirebaseMessage{"sender-1", "m1", {{"k", "v"}}});
    Platform::Worker::WaitAll();
    // No lock is needed here, as WaitAll has let the handlers finish. The exact list also shows
    // that a single subscription brings one token, not several.
    EXPECT_EQ(tokens, (std::vector<std::string>{FirebaseMessaging::kDeviceToken}));
    EXPECT_EQ(froms, (std::vector<std::string>{"sender-1"}));
    EXPECT_TRUE(onOtherThread);

    Platform::ProcessState::ResetForTests();
    EXPECT_EQ(FirebaseMessaging::TokenReceivedSubscriptions(), 0u);
    EXPECT_EQ(FirebaseMessaging::MessageReceivedSubscriptions(), 0u);
}

TEST(FirebaseMessagingThreads, ASubscriberThatSubscribesAgainCountsAndHearsEachTime) {
    TestSupport::FreshProcess();
    std::atomic<int> tokens{0}, messages{0};
    // Only the address matters: it identifies the same subscriber on every visit.
    const int subscriber = 0;
    for (int visit = 0; visit < 3; ++visit) {
        // Passing the same address three times does not replace or merge anything. Each pass adds
        // a subscription, so one delivered message is heard three times.
        FirebaseMessaging::SubscribeTokenReceived([&](const void*, const auto&) { ++tokens; }, &subscriber);
        FirebaseMessaging::SubscribeMessageReceived([&](const void*, const auto&) { ++messages; }, &subscriber);
    }
    EXPECT_EQ(FirebaseMessaging::TokenReceivedSubscriptions(), 3u);
    EXPECT_EQ(FirebaseMessaging::MessageReceivedSubscriptions(), 3u);
    FirebaseMessaging::DeliverMessage(FirebaseMessage{"sender-1", "m1", {}});
    Platform::Worker::WaitAll();
    EXPECT_EQ(tokens, 3);    // one registration per subscription
    EXPECT_EQ(messages, 3);  // one call per subscription
    // The handlers refer to the counters above, so the subscriptions must go before those locals
    // do.
    Platform::ProcessState::ResetForTests();
}
