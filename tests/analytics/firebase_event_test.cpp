/*
 * Checks which analytics events the game sends, under which names and parameters, and when they
 * are dropped. An event call passes a readiness flag, which tests set directly or through the
 * dependency check, and ends in a recorded list that Taken empties. The two watch counters also
 * keep their totals in PlayerPrefs. The dependency check reports from a worker, so tests call
 * WaitAll before they look at its results. This state is shared by the whole process, so each test
 * resets it before and after.
 */
#include "analytics/firebase_event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include "analytics/firebase_check.h"
#include "analytics/firebase_cloud_messaging_manager.h"
#include "platform/log.h"
#include "platform/player_prefs.h"
#include "platform/services/firebase_analytics.h"
#include "platform/services/firebase_app.h"
#include "platform/services/firebase_messaging.h"
#include "platform/worker.h"
#include "support/game_reset.h"

using Platform::PlayerPrefs;
using Platform::Services::AnalyticsEvent;
using Platform::Services::DependencyStatus;
using Platform::Services::FirebaseAnalytics;
using Platform::Services::FirebaseApp;
using Platform::Services::FirebaseMessaging;
using Script::FirebaseCloudMessaging::FirebaseCloudMessagingManager;
using Script::FirebaseEvent::FirebaseEvent;

namespace {

// The events as the driver reports them: name, then param and value when given.
std::vector<std::vector<std::string>> Taken() {
    // Taking the events also removes them, so each call returns only what was sent since the
    // previous one. The loops below rely on this to judge every call separately.
    std::vector<std::vector<std::string>> out;
    for (const AnalyticsEvent& e : FirebaseAnalytics::TakeEvents()) {
        std::vector<std::string> row{e.name};
        // An absent param or value shortens the row instead of adding an empty string, so
        // comparing rows also catches a parameter that should not be there. A counter event gives
        // three cells, such as name, "次数", "1次".
        if (e.param) row.push_back(*e.param);
        if (e.value) row.push_back(*e.value);
        out.push_back(row);
    }
    return out;
}

void ResetAll() { TestSupport::FreshProcess(); }

}  // namespace

class FirebaseEventTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    // Fetched anew on each use, so no pointer is carried across the resets that one test makes
    // inside its loop.
    FirebaseEvent* fe() { return FirebaseEvent::GetInstance(); }
};

TEST_F(FirebaseEventTest, EveryEventWithItsNameAndParameter) {
    // Without readiness nearly all of these calls would be dropped.
    fe()->SetFirebaseCanUse(true);
    struct Case {
        // Pairs one call with the complete row it must produce.
        std::function<void(FirebaseEvent*)> send;
        std::vector<std::string> event;
    };
    const Case cases[] = {
        {[](FirebaseEvent* f) { f->EventTutorialBegin(); }, {"自_流程_开始新手教学"}},
        {[](FirebaseEvent* f) { f->EventTutorialComplete(); }, {"自_流程_打通新手教学"}},
        {[](FirebaseEvent* f) { f->EventUnlockSpace("1"); }, {"自_流程_解锁空间1"}},
        {[](FirebaseEvent* f) { f->EventSpaceComplete("12"); }, {"自_流程_打通空间12"}},
        {[](FirebaseEvent* f) { f->EventSpaceAndLevelComplete("3"); }, {"自_排行_完成关卡", "关卡", "3"}},
        {[](FirebaseEvent* f) { f->EventSpaceDie("0"); }, {"自_排行_关卡死亡次数", "关卡", "0"}},
        {[](FirebaseEvent* f) { f->EventWatchRewardAd(); }, {"自_数量_点击激励视频得心按钮次数"}},
        {[](FirebaseEvent* f) { f->EventReviveByHeart(); }, {"自_数量_用心复活次数"}},
        {[](FirebaseEvent* f) { f->EventReviveByAd(); }, {"自_数量_用广告复活次数"}},
        {[](FirebaseEvent* f) { f->EventWatchRewardCount(); }, {"自_数量_成功观看激励视频次数分层统计", "次数", "1次"}},
        {[](FirebaseEvent* f) { f->EventWatchInterstitialCount(); }, {"自_数量_成功观看插屏广告次数分层统计", "次数", "1次"}},
    };
    for (const auto& c : cases) {
        c.send(fe());
        // The outer vector holds one row, so a call that sends nothing or sends two events fails
        // as well. Both counters start from an empty store, which is why their rows carry "1次".
        EXPECT_EQ(Taken(), (std::vector<std::vector<std::string>>{c.event})) << c.event[0];
    }
    EXPECT_EQ(FirebaseEvent::PrefixProcess, "自_流程_");
    EXPECT_EQ(FirebaseEvent::PrefixCount, "自_数量_");
    EXPECT_EQ(FirebaseEvent::PrefixRanking, "自_排行_");
}

TEST_F(FirebaseEventTest, ARewardedHeartReportsThenCountsTheWatch) {
    fe()->SetFirebaseCanUse(true);
    fe()->EventRewardHeartSuccess();
    // The order is part of the check: the reward event comes first, then the tier event of the
    // counter it advances.
    EXPECT_EQ(Taken(), (std::vector<std::vector<std::string>>{
                           {"自_数量_激励广告成功给予奖励心次数"},
                           {"自_数量_成功观看激励视频次数分层统计", "次数", "1次"},
                       }));
    EXPECT_EQ(PlayerPrefs::GetInt("WatchRewardCount"), 1);
}

TEST_F(FirebaseEventTest, BeforeReadyOnlyTheInterstitialCounterWorks) {
    // The reset in SetUp leaves the flag off, and this test needs that starting point.
    EXPECT_FALSE(fe()->IsFirebaseCanUse());
    fe()->EventTutorialBegin();
    fe()->EventTutorialComplete();
    fe()->EventUnlockSpace("1");
    fe()->EventSpaceComplete("1");
    fe()->EventSpaceAndLevelComplete("3");
    fe()->EventSpaceDie("2");
    fe()->EventWatchRewardAd();
    fe()->EventRewardHeartSuccess();
    fe()->EventReviveByHeart();
    fe()->EventReviveByAd();
    EXPECT_TRUE(Taken().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("WatchRewardCount"));  // a heart video before readiness is not counted

    // This counter does not consult the flag: it both sends its event and stores the new total.
    fe()->EventWatchInterstitialCount();
    EXPECT_EQ(Taken(), (std::vector<std::vector<std::string>>{{"自_数量_成功观看插屏广告次数分层统计", "次数", "1次"}}));
    EXPECT_EQ(PlayerPrefs::GetInt("WatchInterstitialCount"), 1);

    // Nothing was queued: readiness does not bring the dropped events back.
    fe()->SetFirebaseCanUse(true);
    EXPECT_TRUE(Taken().empty());
}

TEST_F(FirebaseEventTest, TieredCountersReportAtChosenWatches) {
    // Indexed by watch number minus one; nullptr means that the watch is counted but not reported.
    // Watch 3 reads tiers[2] and expects "3次", watch 4 reads tiers[3] and expects silence, and
    // watches 11 and 12 both expect "大于10次".
    const char* tiers[] = {"1次", nullptr, "3次", nullptr, nullptr, "6次", nullptr, nullptr, nullptr, "10次", "大于10次", "大于10次"};
    fe()->SetFirebaseCanUse(true);
    struct Counter {
        std::function<void()> count;
        std::string name;
        // The PlayerPrefs key under which the running total is stored.
        std::string key;
    };
    const Counter counters[] = {
        {[this] { fe()->EventRewardHeartSuccess(); }, "自_数量_成功观看激励视频次数分层统计", "WatchRewardCount"},
        {[this] { fe()->EventWatchInterstitialCount(); }, "自_数量_成功观看插屏广告次数分层统计", "WatchInterstitialCount"},
    };
    for (const auto& counter : counters) {
        for (int watch = 1; watch <= 12; ++watch) {
            counter.count();
            std::vector<std::vector<std::string>> tiered;
            for (auto& event : Taken()) {
                // A rewarded heart also sends its own event on every watch, so only rows with the
                // counter's name are compared.
                if (event[0] == counter.name) tiered.push_back(event);
            }
            if (const char* tier = tiers[watch - 1]) {
                EXPECT_EQ(tiered, (std::vector<std::vector<std::string>>{{counter.name, "次数", tier}})) << watch;
            } else {
                EXPECT_TRUE(tiered.empty()) << counter.key << " watch " << watch;
            }
            // The total grows on silent watches too; otherwise the later tiers would never be
            // reached.
            EXPECT_EQ(PlayerPrefs::GetInt(counter.key), watch);
        }
    }
}

TEST_F(FirebaseEventTest, CountersGoOnFromTheStoredCount) {
    // With 9 stored, the next watch makes 10 and so reports "10次", which shows that the tier
    // follows the stored total and not the calls made in this run.
    PlayerPrefs::SetInt("WatchInterstitialCount", 9);
    fe()->EventWatchInterstitialCount();
    EXPECT_EQ(Taken(), (std::vector<std::vector<std::string>>{{"自_数量_成功观看插屏广告次数分层统计", "次数", "10次"}}));
    EXPECT_EQ(PlayerPrefs::GetInt("WatchInterstitialCount"), 10);

    // Adding one to the largest int would overflow, which is undefined for signed values, so the
    // total has to stay where it is.
    PlayerPrefs::SetInt("WatchInterstitialCount", std::numeric_limits<int>::max());  // a corrupt store
    fe()->EventWatchInterstitialCount();
    EXPECT_EQ(PlayerPrefs::GetInt("WatchInterstitialCount"), std::numeric_limits<int>::max());
}

TEST_F(FirebaseEventTest, OnlyAnAvailableStatusSwitchesAnalyticsOnAndRegistersMessaging) {
    for (const std::string& name : FirebaseApp::StatusNames()) {
        // Subscriptions add up within a process, so each status needs a fresh start for the
        // expected 1 or 0 to hold.
        ResetAll();
        const DependencyStatus status = *FirebaseApp::ParseStatus(name);
        // Has to be set before the check starts, because the check reads its outcome from here.
        FirebaseApp::SetNextStatus(status);
        Script::FirebaseEvent::StartFirebaseCheck();
        // The flag and the subscriptions are set from the worker; reading them earlier would race
        // with it.
        Platform::Worker::WaitAll();
        const bool available = status == DependencyStatus::Available;
        EXPECT_EQ(fe()->IsFirebaseCanUse(), available) << name;
        EXPECT_EQ(FirebaseMessaging::TokenReceivedSubscriptions(), available ? 1u : 0u) << name;
        EXPECT_EQ(FirebaseMessaging::MessageReceivedSubscriptions(), available ? 1u : 0u) << name;
    }
}

TEST_F(FirebaseEventTest, EachAvailableReportSubscribesAgainAndNoticesChangeNothing) {
    Script::FirebaseEvent::StartFirebaseCheck();
    Platform::Worker::WaitAll();
    Script::FirebaseEvent::StartFirebaseCheck();  // a second return to the menu
    Platform::Worker::WaitAll();
    // Nothing guards against subscribing twice: two available reports leave two subscriptions of
    // each kind.
    EXPECT_EQ(FirebaseMessaging::TokenReceivedSubscriptions(), 2u);
    EXPECT_EQ(FirebaseMessaging::MessageReceivedSubscriptions(), 2u);

    // Tokens were delivered on registration; a message now: no output, no stored value, no event.
    Platform::Services::FirebaseMessage message;
    message.from = "push";
    FirebaseMessaging::DeliverMessage(message);
    Platform::Worker::WaitAll();
    EXPECT_TRUE(Platform::Log::TakeCaptured().empty());
    EXPECT_TRUE(PlayerPrefs::All().empty());
    EXPECT_TRUE(Taken().empty());
}

TEST(FirebaseEventThreads, GetInstanceFromManyThreadsYieldsOneInstance) {
    // These tests use TEST without the fixture, so they reset at both ends themselves.
    ResetAll();
    constexpr int kThreads = 16;
    // A countdown that serves as a starting gate: each thread lowers it by one and spins until it
    // reaches zero, so the first GetInstance calls fall as close together as possible.
    std::atomic<int> waiting{kThreads};
    // Sized before the threads start, so each thread writes only its own element and no lock or
    // reallocation is involved.
    std::vector<FirebaseEvent*> events(kThreads);
    std::vector<FirebaseCloudMessagingManager*> managers(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // The index is copied because the loop variable changes; the rest is captured by reference
        // and outlives the threads, which are joined below.
        threads.emplace_back([&, i] {
            --waiting;
            while (waiting.load() > 0) std::this_thread::yield();  // start together
            events[i] = FirebaseEvent::GetInstance();
            managers[i] = FirebaseCloudMessagingManager::GetInstance();
        });
    }
    for (auto& t : threads) t.join();
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(events[i], events[0]);
        EXPECT_EQ(managers[i], managers[0]);
    }
    EXPECT_EQ(FirebaseEvent::GetInstance(), events[0]);
    ResetAll();
}

TEST(FirebaseEventThreads, ReadinessArrivesFromAWorkerWhileTheGameSendsEvents) {
    ResetAll();
    FirebaseEvent* fe = FirebaseEvent::GetInstance();
    Script::FirebaseEvent::StartFirebaseCheck();
    // Events sent meanwhile are either dropped or sent, never torn.
    for (int i = 0; i < 200; ++i) fe->EventReviveByAd();
    Platform::Worker::WaitAll();
    // After WaitAll the flag is settled, so this event is certain to be sent and to come last.
    // That gives a fixed result however many of the 200 earlier events got through.
    fe->EventReviveByHeart();
    const auto events = FirebaseAnalytics::TakeEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "自_数量_用心复活次数");
    EXPECT_TRUE(fe->IsFirebaseCanUse());
    ResetAll();
}
