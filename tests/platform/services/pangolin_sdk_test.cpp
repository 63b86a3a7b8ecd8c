// The Pangolin SDK stand-in: when and in what order its listeners hear of loads and shows.
#include "platform/services/pangolin_sdk.h"

#include <string>
#include <vector>

#include "platform/services/ad_simulation.h"
#include "platform/services/android_bridge.h"
#include "platform/services/pangolin_ad_native.h"
#include "platform/services/pangolin_express_ad.h"
#include "platform/services/pangolin_full_screen_video_ad.h"
#include "platform/services/pangolin_native_ad_manager.h"
#include "platform/services/pangolin_reward_video_ad.h"
#include "support/engine_fixture.h"

using namespace Platform::Services;
using Platform::Time;
using Events = std::vector<std::string>;

namespace {

// Every listener call as "<frame> <event>", shared by the fakes of a test.
Events& Heard() {
    // One list serves the whole process and outlives each test, so the fixture empties it in
    // SetUp.
    static Events heard;
    return heard;
}
// The frame in front lets a single comparison check both order and timing: a load heard in frame
// 30 is stored as "30 load".
void Hear(const std::string& what) { Heard().push_back(std::to_string(Time::frameCount) + " " + what); }

// Keeps the ad that arrives so that a test can inspect it. The express variant is only noted, so
// if it were called by mistake an extra entry would show up in the comparison.
struct FakeRewardLoad : PangolinRewardVideoLoadListener {
    PangolinRewardVideoAdPtr video;
    void OnError(int32_t code, const std::string& message) override {
        Hear("error " + std::to_string(code) + " " + message);
    }
    void OnRewardVideoAdLoad(const PangolinRewardVideoAdPtr& ad) override {
        Hear("load");
        video = ad;
    }
    void OnRewardVideoCached() override { Hear("cached"); }
    void OnExpressRewardVideoAdLoad(const PangolinRewardVideoAdPtr&) override { Hear("express load"); }
};

struct FakeFullScreenLoad : PangolinFullScreenVideoLoadListener {
    PangolinFullScreenVideoAdPtr video;
    void OnError(int32_t code, const std::string& message) override {
        Hear("error " + std::to_string(code) + " " + message);
    }
    void OnFullScreenVideoAdLoad(const PangolinFullScreenVideoAdPtr& ad) override {
        Hear("load");
        video = ad;
    }
    void OnFullScreenVideoCached() override { Hear("cached"); }
    void OnExpressFullScreenVideoAdLoad(const PangolinFullScreenVideoAdPtr&) override { Hear("express load"); }
};

// Only the size of the list is written down, so an empty answer reads "ads 0" and stays distinct
// from an error. Each load replaces the ads kept from the one before.
struct FakeExpressLoad : PangolinExpressAdLoadListener {
    std::vector<PangolinExpressAdPtr> ads;
    void OnError(int32_t code, const std::string& message) override {
        Hear("error " + std::to_string(code) + " " + message);
    }
    void OnExpressAdLoad(const std::vector<PangolinExpressAdPtr>& list) override {
        Hear("ads " + std::to_string(list.size()));
        ads = list;
    }
};

struct FakeRewardPlay : PangolinRewardVideoInteractionListener {
    void OnAdShow() override { Hear("show"); }
    void OnAdVideoBarClick() override { Hear("bar click"); }
    void OnAdClose() override { Hear("close"); }
    void OnVideoComplete() override { Hear("complete"); }
    void OnVideoError() override { Hear("video error"); }
    // For the slot used here, a confirmed reward reads "verify true 7 coins". The amount and name
    // come along even when the reward is not verified.
    void OnRewardVerify(bool verified, int32_t amount, const std::string& name) override {
        Hear(std::string("verify ") + (verified ? "true " : "false ") + std::to_string(amount) + " " + name);
    }
};

struct FakeFullScreenPlay : PangolinFullScreenVideoInteractionListener {
    void OnAdShow() override { Hear("show"); }
    void OnAdVideoBarClick() override { Hear("bar click"); }
    void OnAdClose() override { Hear("close"); }
    void OnVideoComplete() override { Hear("complete"); }
    void OnSkippedVideo() override { Hear("skipped"); }
    void OnVideoError() override { Hear("video error"); }
};

// One object plays both listener roles, which is why the tests pass it twice to ShowExpressBanner.
// Banner and dislike calls then land in the same list and their relative order can be checked.
struct FakeBanner : PangolinExpressAdInteractionListener, PangolinDislikeListener {
    // Sizes are cut to whole numbers to keep the text simple, so 400 by 80 reads "400x80". The
    // last word tells whether the call carried an ad.
    void OnAdViewRenderSucc(const PangolinExpressAdPtr& ad, float w, float h) override {
        Hear("render " + std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h)) +
             (ad ? " ad" : " none"));
    }
    void OnAdViewRenderError(const PangolinExpressAdPtr&, int32_t code, const std::string& message) override {
        Hear("render error " + std::to_string(code) + " " + message);
    }
    void OnAdShow(const PangolinExpressAdPtr&) override { Hear("banner show"); }
    void OnAdClicked(const PangolinExpressAdPtr&) override { Hear("banner click"); }
    void OnAdClose(const PangolinExpressAdPtr&) override { Hear("banner close"); }
    void OnSelected(int32_t position, const std::string& reason) override {
        Hear("dislike " + std::to_string(position) + " " + reason);
    }
    void OnCancel() override { Hear("dislike cancel"); }
};

// Progress and file arguments are left out, so the tests check which event arrived and when, not
// its details.
struct FakeDownload : PangolinAppDownloadListener {
    void OnIdle() override { Hear("idle"); }
    void OnDownloadActive(int64_t, int64_t, const std::string&, const std::string&) override { Hear("active"); }
    void OnDownloadPaused(int64_t, int64_t, const std::string&, const std::string&) override { Hear("paused"); }
    void OnDownloadFailed(int64_t, int64_t, const std::string&, const std::string&) override { Hear("failed"); }
    void OnDownloadFinished(int64_t, const std::string&, const std::string&) override { Hear("finished"); }
    void OnInstalled(const std::string&, const std::string&) override { Hear("installed"); }
};

// The amount and name given here are what the reward check must later report, which ties the slot
// of a request to the events of its show.
PangolinAdSlot RewardSlot() {
    return PangolinAdSlot::Builder().SlotId("42").RewardName("coins").RewardAmount(7).Build();
}

class PangolinSdkTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Heard().clear();
        AdSimulation::latency = 0.5;  // 30 frames of 1/60 s
        AdSimulation::length = 0.5;
    }
    // Empties the list as it reads it, so each comparison covers only what was heard since the one
    // before.
    static Events TakeHeard() {
        Events out = Heard();
        Heard().clear();
        return out;
    }
};

}  // namespace

TEST_F(PangolinSdkTest, LoadsAnswerInTheFrameTheirLatencyEndsByTheFillOfTheirRequest) {
    auto loader = PangolinSdk::CreateAdNative();
    auto filled = std::make_shared<FakeRewardLoad>();
    auto unfilled = std::make_shared<FakeFullScreenLoad>();
    auto noSlot = std::make_shared<FakeExpressLoad>();
    loader->LoadRewardVideo(RewardSlot(), filled);
    // The fill is changed between requests and set back before any of them is answered. Each load
    // must therefore use the value from the moment it was requested, not the one in force when it
    // completes.
    AdSimulation::fill = AdFill::Never;
    loader->LoadFullScreenVideo(PangolinAdSlot::Builder().SlotId("43").Build(), unfilled);
    AdSimulation::fill = AdFill::Always;
    // The fill is Always again, so the error comes from the slot, which was built without an id.
    loader->LoadExpressBanner(PangolinAdSlot{}, noSlot);

    // With a latency of 30 frames, frame 29 must still be silent. This catches an answer that
    // comes one frame early.
    Tick(29);
    EXPECT_TRUE(TakeHeard().empty());
    Tick();
    // Answers due in the same frame follow the order of the requests, and the filled load makes
    // both of its calls before the next one is answered.
    EXPECT_EQ(TakeHeard(), (Events{"30 load", "30 cached", "30 error 20001 No fill", "30 error 40006 Invalid slot id"}));
    ASSERT_TRUE(filled->video);
    EXPECT_EQ(filled->video->slot().slotId, "42");
    // Failed loads count as well, including the one with the invalid slot.
    EXPECT_EQ(PangolinSdk::Requests().size(), 3u);
    EXPECT_EQ(PangolinSdk::LoadersCreated(), 1);
}

TEST_F(PangolinSdkTest, ExpressLoadsReturnTheSlotsCountUnlessTheTestSetsOne) {
    auto loader = PangolinSdk::CreateAdNative();
    auto listener = std::make_shared<FakeExpressLoad>();
    struct Case {
        std::optional<int32_t> perLoad;
        int32_t slotCount;
        const char* heard;
    };
    // The frame count runs on between cases, hence 30, 60 and 90. Unset, the slot's own count of 2
    // applies. Set to 0, the load still succeeds with an empty list, and set to 3 it overrides the
    // slot's 1.
    for (const Case& c : {Case{std::nullopt, 2, "30 ads 2"}, Case{0, 1, "60 ads 0"}, Case{3, 1, "90 ads 3"}}) {
        PangolinSdk::expressAdsPerLoad = c.perLoad;
        loader->LoadExpressBanner(PangolinAdSlot::Builder().SlotId("1").AdCount(c.slotCount).Build(), listener);
        Tick(30);
        EXPECT_EQ(TakeHeard(), Events{c.heard});
    }
    // Each ad has its own Android-side handle, through which the manager finds it again.
    ASSERT_EQ(listener->ads.size(), 3u);
    EXPECT_NE(listener->ads[0]->AndroidHandle(), listener->ads[1]->AndroidHandle());
    // Looking up a handle must give back the very same ad, not a copy, because the pointers are
    // compared.
    EXPECT_EQ(PangolinExpressAd::FromHandle(listener->ads[2]->AndroidHandle()), listener->ads[2]);
}

TEST_F(PangolinSdkTest, EachViewerActionRaisesItsEventsInOrderAllInTheFirstFrameAfterTheShow) {
    struct Case {
        PangolinAdFormat format;
        AdViewer viewer;
        bool verified;
        Events events;
    };
    // Only a rewarded video watched to the end brings a verify call, and it comes before the
    // close. A failed one ends with the error and has no close. Skipping a rewarded video gives
    // the same events as closing it, while a full-screen one reports the skip.
    const Case cases[] = {
        {PangolinAdFormat::RewardVideo, AdViewer::Watch, true, {"show", "complete", "verify true 7 coins", "close"}},
        {PangolinAdFormat::RewardVideo, AdViewer::Watch, false, {"show", "complete", "verify false 7 coins", "close"}},
        {PangolinAdFormat::RewardVideo, AdViewer::Close, true, {"show", "close"}},
        {PangolinAdFormat::RewardVideo, AdViewer::Skip, true, {"show", "close"}},
        {PangolinAdFormat::RewardVideo, AdViewer::Fail, true, {"show", "video error"}},
        {PangolinAdFormat::FullScreenVideo, AdViewer::Watch, true, {"show", "complete", "close"}},
        {PangolinAdFormat::FullScreenVideo, AdViewer::Close, true, {"show", "close"}},
        {PangolinAdFormat::FullScreenVideo, AdViewer::Skip, true, {"show", "skipped", "close"}},
        {PangolinAdFormat::FullScreenVideo, AdViewer::Fail, true, {"show", "video error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format == PangolinAdFormat::RewardVideo ? "rewarded " : "full-screen ") +
                     std::to_string(static_cast<int>(c.viewer)));
        AdSimulation::viewer = c.viewer;
        PangolinSdk::rewardVerified = c.verified;
        // Read before the show as the base for the expected frames. A case moves the count by one,
        // so the first expects frame 1 and the second frame 2.
        const int64_t showFrame = Time::frameCount;
        if (c.format == PangolinAdFormat::RewardVideo) {
            // The video is built directly, without a load, as only the show matters here. This
            // local pointer is gone when the block ends, yet the events must still reach the
            // listener, so the show itself has to keep what it needs.
            auto video = std::make_shared<PangolinRewardVideoAd>(RewardSlot());
            video->SetInteractionListener(std::make_shared<FakeRewardPlay>());
            video->Show();
        } else {
            auto video = std::make_shared<PangolinFullScreenVideoAd>(PangolinAdSlot{});
            video->SetInteractionListener(std::make_shared<FakeFullScreenPlay>());
            video->Show();
        }
        ASSERT_TRUE(AdSimulation::Showing());
        // Length 0.5 at 1/60 s per tick makes 30 ticks. They pass time for the advertisement while
        // the game's frame count stands still.
        Tick(30);  // the advertisement's length: no game frame runs meanwhile
        EXPECT_EQ(Time::frameCount, showFrame);
        EXPECT_TRUE(Heard().empty());
        // The first tick with the screen free again runs one game frame, and all the events of the
        // show are heard in it.
        Tick();
        Events expected;
        // The tables hold bare event names because the frame depends on the case. From show frame
        // 4, "close" becomes "5 close".
        for (const std::string& e : c.events) expected.push_back(std::to_string(showFrame + 1) + " " + e);
        EXPECT_EQ(TakeHeard(), expected);
    }
}

TEST_F(PangolinSdkTest, AVideoPlaysOnceAndNotOverAnotherAdvertisement) {
    auto first = std::make_shared<PangolinFullScreenVideoAd>(PangolinAdSlot{});
    auto second = std::make_shared<PangolinRewardVideoAd>(RewardSlot());
    first->SetInteractionListener(std::make_shared<FakeFullScreenPlay>());
    second->SetInteractionListener(std::make_shared<FakeRewardPlay>());
    first->Show();
    second->Show();  // refused: the first is on screen
    first->Show();   // refused: shown already
    // Each refusal is logged at once, although its listener hears of it only later.
    EXPECT_EQ(Platform::Log::TakeCaptured().size(), 2u);
    // 30 ticks for the length of the first video and one for the frame after it. The refusals were
    // queued while it was on screen, so they come ahead of its own events.
    Tick(31);
    // Behind the advertisement no frame runs, so the refusals wait for the first frame after it.
    EXPECT_EQ(TakeHeard(), (Events{"1 video error", "1 video error", "1 show", "1 complete", "1 close"}));
    // Refused shows are recorded too, so this counts attempts: one played and two turned down.
    EXPECT_EQ(PangolinSdk::Shows().size(), 3u);
}

TEST_F(PangolinSdkTest, BannerAndDownloadHooksReachTheListenersInTheNextFrame) {
    auto ad = PangolinExpressAd::Create();
    auto banner = std::make_shared<FakeBanner>();
    auto download = std::make_shared<FakeDownload>();
    ad->SetDownloadListener(download);
    PangolinNativeAdManager* manager = PangolinNativeAdManager::Get();
    manager->RaiseAdShow();  // nothing on screen yet: refused with an error line
    EXPECT_EQ(Platform::Log::TakeCaptured().size(), 1u);

    // The manager takes Android-side objects, so the activity is fetched through the bridge and
    // the ad is passed by its handle.
    const AndroidObject activity = AndroidBridge::GetStaticField(AndroidBridge::kPlayerClass, "currentActivity");
    manager->ShowExpressBanner(activity, ad->AndroidHandle(), banner, banner);
    // The listener's entry ends in "ad", so the manager has to find the ad behind the handle and
    // pass it along. From here on the calls only queue events.
    manager->RaiseRenderSuccess(400, 80);
    manager->RaiseRenderError(7, "bad template");
    manager->RaiseAdShow();
    manager->RaiseAdClicked();
    manager->RaiseAdClose();
    manager->RaiseDislikeSelected(2, "too many");
    manager->RaiseDislikeCancel();
    // Download events are raised on the ad and not on the manager, yet they share one order with
    // the banner events: all of these come after the dislike calls.
    for (auto e : {PangolinDownloadEvent::Idle, PangolinDownloadEvent::Active, PangolinDownloadEvent::Paused,
                   PangolinDownloadEvent::Failed, PangolinDownloadEvent::Finished, PangolinDownloadEvent::Installed})
        ad->RaiseDownload(e);
    EXPECT_TRUE(Heard().empty()) << "queued, not called at once";
    Tick();
    EXPECT_EQ(TakeHeard(), (Events{"1 render 400x80 ad", "1 render error 7 bad template", "1 banner show",
                                   "1 banner click", "1 banner close", "1 dislike 2 too many", "1 dislike cancel",
                                   "1 idle", "1 active", "1 paused", "1 failed", "1 finished", "1 installed"}));

    // Destroying by handle takes the banner off the screen and also notes the handle, so a test
    // can tell which ad was destroyed.
    manager->DestroyExpressAd(ad->AndroidHandle());
    EXPECT_FALSE(manager->OnScreen());
    EXPECT_EQ(manager->Destroyed(), std::vector<AndroidObject>{ad->AndroidHandle()});
}

TEST_F(PangolinSdkTest, TheManagerRefusesABannerWithoutActivityOrExpressAd) {
    auto ad = PangolinExpressAd::Create();
    auto banner = std::make_shared<FakeBanner>();
    PangolinNativeAdManager* manager = PangolinNativeAdManager::Get();
    // Each call has one bad argument and one good one. Here the ad is real and the activity is
    // empty. In the next, the activity exists but the handle belongs to no express ad.
    manager->ShowExpressBanner(AndroidObject{}, ad->AndroidHandle(), banner, banner);
    manager->ShowExpressBanner(AndroidBridge::NewObject("activity"), AndroidObject{12345678}, banner, banner);
    // A refused banner leaves no entry among the manager's shows, unlike a refused video, which is
    // counted. What remains is one error line per call.
    EXPECT_TRUE(manager->Shows().empty());
    EXPECT_EQ(Platform::Log::TakeCaptured().size(), 2u);
}

TEST_F(PangolinSdkTest, AResetDropsWhatTheSdkHadQueued) {
    auto listener = std::make_shared<FakeRewardLoad>();
    // Due in frame 30 with the fixture's latency, so it is still waiting when the reset comes.
    PangolinSdk::CreateAdNative()->LoadRewardVideo(RewardSlot(), listener);
    auto video = std::make_shared<PangolinRewardVideoAd>(RewardSlot());
    video->SetInteractionListener(std::make_shared<FakeRewardPlay>());
    // This would be heard in the next frame. Together with the load, it covers both a delayed
    // answer and an event ready to go.
    video->RaiseVideoBarClick();
    Platform::ProcessState::ResetForTests();
    // 40 frames go past the 30 that the load would have needed, so silence means it was dropped
    // and not merely late.
    Tick(40);
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(PangolinSdk::Requests().empty());
}

TEST(AndroidBridgeTest, StaticLookUpsAreCountedAndUnknownNamesAnswerNone) {
    // This test has no fixture, so it resets the process itself. The exact counts below depend on
    // that.
    TestSupport::FreshProcess();

    const AndroidObject activity = AndroidBridge::GetStaticField(AndroidBridge::kPlayerClass, "currentActivity");
    EXPECT_TRUE(activity);
    // Reading the field again gives the same handle, so callers may compare activities by it.
    EXPECT_EQ(AndroidBridge::GetStaticField(AndroidBridge::kPlayerClass, "currentActivity"), activity);
    EXPECT_EQ(AndroidBridge::CallStatic(PangolinNativeAdManager::kAndroidClass, PangolinNativeAdManager::kAndroidAccessor),
              PangolinNativeAdManager::Get()->AndroidHandle());
    // The name lacks a letter, so the look-up finds nothing. It answers with an empty object and
    // an error line instead of stopping the test.
    EXPECT_FALSE(AndroidBridge::GetStaticField(AndroidBridge::kPlayerClass, "currentActivty"));
    EXPECT_FALSE(AndroidBridge::CallStatic("no.such.Class", "get"));
    // Failed look-ups count as well: two good reads and one unknown make 3, and one good call and
    // one unknown make 2.
    EXPECT_EQ(AndroidBridge::StaticFieldReads(), 3);
    EXPECT_EQ(AndroidBridge::StaticCalls(), 2);
    const auto lines = Platform::Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "AndroidBridge: no static field currentActivty in " + AndroidBridge::kPlayerClass);

    Platform::ProcessState::ResetForTests();
    EXPECT_EQ(AndroidBridge::StaticFieldReads(), 0);
    // After the reset the same field gives a new handle. One kept from before then cannot be
    // mistaken for an object of the new run.
    EXPECT_NE(AndroidBridge::GetStaticField(AndroidBridge::kPlayerClass, "currentActivity"), activity)
        << "handles are never reused";
    Platform::Log::SetEcho(true);
}
