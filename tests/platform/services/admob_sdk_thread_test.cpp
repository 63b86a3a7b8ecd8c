/*
 * Pins down which thread ad events are raised on, in which frame they are handled and in what
 * order. One test sends loads from four kinds of ad in a single frame and looks at what the probe
 * recorded. The other hands functions to the SDK thread directly, where an outer function decides
 * on the main thread and the function it returns runs on the SDK thread.
 */
#include "platform/services/admob_sdk_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/services/admob_banner_view.h"
#include "platform/services/admob_event_probe.h"
#include "platform/services/admob_interstitial_ad.h"
#include "platform/services/admob_native_ad_loader.h"
#include "platform/services/admob_rewarded_ad.h"

using namespace Platform::Services;
using TestSupport::AdMobEventProbe;
using Names = std::vector<std::string>;

class AdMobSdkThreads : public TestSupport::AdMobStandInTest {};

TEST_F(AdMobSdkThreads, LoadsOfOneFrameAreRaisedOffTheMainThreadInRequestOrder) {
    // The four loads complete in the same frame; were each raised on a thread of its own, their order
    // would change from run to run.
    AdSimulation::latency = 0.0;
    // A race between threads can give the right order by luck, so one round would prove little.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        AdMobEventProbe probe;
        auto banner = AdMobBannerView::Create("banner", AdMobAdSize::AnchoredAdaptive(392), AdPosition::Bottom);
        banner->OnAdLoaded += probe.Handler<>("banner");
        auto interstitial = AdMobInterstitialAd::Create("interstitial");
        interstitial->OnAdLoaded += probe.Handler<>("interstitial");
        auto rewarded = AdMobRewardedAd::Create("rewarded");
        rewarded->OnAdLoaded += probe.Handler<>("rewarded");
        auto native = AdMobNativeAdLoader::Builder("native").ForUnifiedNativeAd().Build();
        native->OnUnifiedNativeAdLoaded += probe.Handler<std::shared_ptr<UnifiedNativeAd>>("native");

        // Taken before the loads as the base for the frame check. From frame 10, the loads
        // complete in 11 and their handlers run in 12.
        const int64_t frame = Platform::Time::frameCount;
        // The request order differs from the creation order above (banner, interstitial, rewarded,
        // native), so events sorted by creation would fail.
        native->LoadAd(AdMobAdRequest::Builder().Build());
        banner->LoadAd(AdMobAdRequest::Builder().Build());
        rewarded->LoadAd(AdMobAdRequest::Builder().Build());
        interstitial->LoadAd(AdMobAdRequest::Builder().Build());
        Tick();  // the loads complete
        EXPECT_TRUE(probe.seen.empty());
        Tick();  // their events are handled
        EXPECT_EQ(probe.Names(), (Names{"native", "banner", "rewarded", "interstitial"}));
        for (const auto& seen : probe.seen) {
            EXPECT_EQ(seen.frame, frame + 2);
            EXPECT_TRUE(seen.raisedOffMain);
        }
    }
}

TEST_F(AdMobSdkThreads, AnEventIsDecidedAtHandOverAndRaisedOnTheSdkThread) {
    // These plain ids need no lock because they are read only after WaitAll, when the raising
    // function has finished.
    std::thread::id decidedOn, raisedOn;
    std::atomic<int> raised{0};
    AdMobSdkThread::Raise([&]() -> std::function<void()> {
        decidedOn = std::this_thread::get_id();
        return [&] {
            raisedOn = std::this_thread::get_id();
            ++raised;
        };
    });
    // An empty function means there is nothing to raise, so the count below stays at 1 and no
    // empty function is called.
    AdMobSdkThread::Raise([]() -> std::function<void()> { return {}; });  // decided against at hand-over
    // Raise only queues: until a tick runs, nothing has reached the SDK thread.
    EXPECT_EQ(raised, 0);
    Tick();  // handed over in step 4
    Platform::Worker::WaitAll();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(decidedOn, std::this_thread::get_id());
    EXPECT_NE(raisedOn, std::this_thread::get_id());

    // No tick follows this call, so the count reaches 2 only if the hand-over does not wait for a
    // frame.
    AdMobSdkThread::RaiseBetweenFrames([&]() -> std::function<void()> { return [&] { ++raised; }; });
    Platform::Worker::WaitAll();
    EXPECT_EQ(raised, 2);
}
