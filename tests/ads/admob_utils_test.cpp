/*
 * Drives the AdMob adapter through its public calls against a simulated SDK and compares what
 * comes out in two places: the log, which shows the handled events, and the SDK journal, which
 * shows the calls made. Reading either one through the fixture empties it, so a comparison covers
 * what happened since the last read, and the order of reads matters. A load or show is started
 * first, then frames are ticked so that the SDK can raise its events and the main thread can
 * handle them. Tests that need several clean starts call SetUp again in the middle.
 */
#include "ads/admob_utils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "analytics/firebase_event.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/player_prefs.h"
#include "platform/resources.h"
#include "platform/services/ad_simulation.h"
#include "platform/services/admob_mobile_ads.h"
#include "platform/screen.h"
#include "platform/services/admob_sdk_journal.h"
#include "platform/services/firebase_analytics.h"
#include "platform/worker.h"
#include "support/engine_fixture.h"

using namespace Platform::Services;
using Platform::Log;
using Platform::LogLevel;
using Script::AD::AdCallback;
using Script::AD::AdMobUtils;
using Script::AD::NativeAdCallback;
using Lines = std::vector<std::string>;

namespace {

const std::string kFixtures = QUIZRUN_TEST_FIXTURES;

// Receives the game's callbacks and can be destroyed before they come.
struct Receiver : Platform::Trackable {
    int calls = 0;
    Lines logAtCall;      // the log as it stood when the callback ran
    Lines journalAtCall;  // the SDK calls made so far
    std::thread::id thread;
    // Stays at -1 until the callback has run, so it cannot be mistaken for a real frame number.
    int64_t frame = -1;
    void Called() {
        ++calls;
        // Peeks instead of taking, so the test can still compare the complete log and journal
        // after the callback has run.
        for (const auto& line : Log::PeekCaptured()) logAtCall.push_back(line.text);
        journalAtCall = AdMobSdkJournal::Peek();
        thread = std::this_thread::get_id();
        frame = Platform::Time::frameCount;
    }
    // Binds the callback to this object, whose Trackable base lets the adapter notice that the
    // receiver is gone. The callback does not keep the receiver alive.
    AdCallback Callback() { return AdCallback::Of(this, &Receiver::Called); }
};

class AdMobUtilsTest : public TestSupport::EngineTest {
protected:
    // Also called from inside tests to get a fresh process: instance and request numbers start at
    // 1 again. It sets the resource root as well, so a test that wants another root has to set it
    // after this call and before the first use of the adapter, which reads the settings.
    void SetUp() override {
        EngineTest::SetUp();
        Platform::Resources::SetRoot(kFixtures + "/admob");
        AdSimulation::latency = 0.0;
        // At 1/60 s a frame, 0.25 s makes a full-screen advertisement last about 15 frames.
        AdSimulation::length = 0.25;
    }

    static AdMobUtils* ad() { return AdMobUtils::GetInstance(); }

    // Log lines since the last call; error lines are marked.
    static Lines Logs() {
        // Taking the lines removes them from the capture. A call whose result is ignored therefore
        // serves to discard what was logged so far.
        Lines out;
        for (const auto& line : Log::TakeCaptured())
            out.push_back(line.level == LogLevel::Error ? "error: " + line.text : line.text);
        return out;
    }
    static Lines Journal() { return AdMobSdkJournal::Take(); }

    // Lets loads complete and their events be handled.
    static void Settle() { Tick(3); }
    // Runs the full-screen ad being shown to its end, then the game frame that handles its events.
    static void FinishShow() {
        // The limit of 1000 frames keeps a show that does not end from hanging the test. The extra
        // Tick after the loop is needed because events raised during the show are handled in the
        // next game frame.
        for (int i = 0; i < 1000 && AdSimulation::Showing(); ++i) Tick();
        Tick();
    }
    // A rewarded ad (or interstitial) loaded and the log and journal cleared.
    void LoadRewarded() {
        // The query in the assertion starts no request once the advertisement is loaded. The log
        // and journal are emptied last, so the test that follows sees just its own show. A failed
        // assertion leaves this helper, not the calling test.
        ad()->LoadRewardAd();
        Settle();
        ASSERT_TRUE(ad()->IsRewardAdLoaded());
        Logs();
        Journal();
    }
    // Same steps as for the rewarded ad. Rewarded events still pending from an earlier show are
    // handled during Settle, and their lines are discarded here too.
    void LoadInterstitial() {
        ad()->LoadInterstitial();
        Settle();
        ASSERT_TRUE(ad()->IsInterstitialLoaded());
        Logs();
        Journal();
    }
};

}  // namespace

// ---- Settings ----

TEST_F(AdMobUtilsTest, ReadsEverySettingFromTheSettingsAssets) {
    // Every value in the fixture differs from the others, so a field filled from the wrong key or
    // the wrong platform shows up as a mismatch.
    AdMobUtils* a = ad();
    const std::pair<const std::string*, const char*> settings[] = {
        {&a->ADMOB_APP_ID_ANDROID, "android-app"},
        {&a->ADMOB_APP_ID_IOS, "ios-app"},
        {&a->ADMOB_ANDROID_REWARD, "android-reward"},
        {&a->ADMOB_ANDROID_BANNER, "android-banner"},
        {&a->ADMOB_ANDROID_NATIVE, "android-native"},
        {&a->ADMOB_ANDROID_INTERSTITIAL, "android-interstitial"},
        {&a->ADMOB_ANDROID_TEST_REWARD, "android-test-reward"},
        {&a->ADMOB_ANDROID_TEST_BANNER, "android-test-banner"},
        {&a->ADMOB_ANDROID_TEST_NATIVE, "android-test-native"},
        {&a->ADMOB_ANDROID_TEST_INTERSTITIAL, "android-test-interstitial"},
        {&a->ADMOB_IOS_REWARD, "ios-reward"},
        {&a->ADMOB_IOS_BANNER, "ios-banner"},
        {&a->ADMOB_IOS_NATIVE, "ios-native"},
        {&a->ADMOB_IOS_INTERSTITIAL, "ios-interstitial"},
        {&a->ADMOB_IOS_TEST_REWARD, "ios-test-reward"},
        {&a->ADMOB_IOS_TEST_BANNER, "ios-test-banner"},
        {&a->ADMOB_IOS_TEST_NATIVE, "ios-test-native"},
        {&a->ADMOB_IOS_TEST_INTERSTITIAL, "ios-test-interstitial"},
    };
    for (const auto& [field, value] : settings) EXPECT_EQ(*field, value);
    // A missing or mistyped key would have logged an error line, so an empty log means that all
    // keys were found as strings.
    EXPECT_TRUE(Logs().empty());
}

TEST_F(AdMobUtilsTest, TheShippedSettingsHoldTheNetworksPublishedTestIds) {
    Platform::Resources::SetRoot(QUIZRUN_SOURCE_ASSETS);  // the checkout's assets
    AdMobUtils* a = ad();
    const std::string p = "ca-app-pub-3940256099942544";
    // The ids of the four ad formats appear twice per platform, under the normal keys and under
    // the TEST keys, with equal values. App ids join the publisher part with a tilde, ad unit ids
    // with a slash.
    const std::pair<const std::string*, std::string> settings[] = {
        {&a->ADMOB_APP_ID_ANDROID, p + "~3347511713"},
        {&a->ADMOB_ANDROID_BANNER, p + "/6300978111"},
        {&a->ADMOB_ANDROID_INTERSTITIAL, p + "/1033173712"},
        {&a->ADMOB_ANDROID_REWARD, p + "/5224354917"},
        {&a->ADMOB_ANDROID_NATIVE, p + "/2247696110"},
        {&a->ADMOB_APP_ID_IOS, p + "~1458002511"},
        {&a->ADMOB_IOS_BANNER, p + "/2934735716"},
        {&a->ADMOB_IOS_INTERSTITIAL, p + "/4411468910"},
        {&a->ADMOB_IOS_REWARD, p + "/1712485313"},
        {&a->ADMOB_IOS_NATIVE, p + "/3986624511"},
        {&a->ADMOB_ANDROID_TEST_BANNER, p + "/6300978111"},
        {&a->ADMOB_ANDROID_TEST_INTERSTITIAL, p + "/1033173712"},
        {&a->ADMOB_ANDROID_TEST_REWARD, p + "/5224354917"},
        {&a->ADMOB_ANDROID_TEST_NATIVE, p + "/2247696110"},
        {&a->ADMOB_IOS_TEST_BANNER, p + "/2934735716"},
        {&a->ADMOB_IOS_TEST_INTERSTITIAL, p + "/4411468910"},
        {&a->ADMOB_IOS_TEST_REWARD, p + "/1712485313"},
        {&a->ADMOB_IOS_TEST_NATIVE, p + "/3986624511"},
    };
    for (const auto& [field, value] : settings) EXPECT_EQ(*field, value);
    EXPECT_TRUE(Logs().empty());
}

TEST_F(AdMobUtilsTest, BadSettingsLeaveTheirIdsEmptyWithAnErrorLineAndTheAdapterStillWorks) {
    // The first root has a settings file that is no JSON object and a second one with two bad
    // keys; the other root has neither file. A bad file costs all of its ids, a bad key just its
    // own.
    const struct {
        const char* root;
        Lines errors;
        bool publisherRead;
    } cases[] = {
        {"/admob_broken",
         {"error: AdMob settings: Settings/AdMob is not a JSON object; its ids stay empty",
          "error: AdMob settings: Settings/AdMobTest: ADMOB_ANDROID_TEST_REWARD is not a string; it stays empty",
          "error: AdMob settings: Settings/AdMobTest has no ADMOB_IOS_TEST_INTERSTITIAL; it stays empty"},
         false},
        {"/content",
         {"error: AdMob settings: Settings/AdMob is missing; its ids stay empty",
          "error: AdMob settings: Settings/AdMobTest is missing; its ids stay empty"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        SetUp();  // a fresh process
        // Has to follow SetUp, which points the root at the good fixture, and precede the first
        // ad() call, which creates the adapter and reads the settings.
        Platform::Resources::SetRoot(kFixtures + c.root);
        // Discards earlier lines, so that the next comparison holds exactly what creating the
        // adapter logs.
        Logs();
        AdMobUtils* a = ad();
        EXPECT_EQ(Logs(), c.errors);
        EXPECT_EQ(a->ADMOB_APP_ID_ANDROID, "");
        EXPECT_EQ(a->ADMOB_ANDROID_BANNER, "");
        EXPECT_EQ(a->ADMOB_ANDROID_TEST_REWARD, "");
        EXPECT_EQ(a->ADMOB_IOS_TEST_INTERSTITIAL, "");
        if (std::string(c.root) == "/admob_broken") {
            EXPECT_EQ(a->ADMOB_IOS_TEST_NATIVE, "ios-test-native");  // the good keys of a file are read
        }

        // From here on the calls run with empty ids. The first rewarded query answers false and
        // starts the load; after Settle the same query answers true.
        a->Initialize();
        a->LoadBannerView(AdPosition::Bottom);
        a->ShowBannerView();
        EXPECT_FALSE(a->IsRewardAdLoaded());
        Settle();
        EXPECT_TRUE(a->IsRewardAdLoaded());
        Logs();
    }
}

// ---- Start-up and banner ----

TEST_F(AdMobUtilsTest, InitializeSetsThePauseOptionThenStartsTheSdkWithTheAndroidAppId) {
    // Initialize does not remember that it ran. A second call repeats both SDK calls, with the
    // pause option set before the start each time.
    ad()->Initialize();
    ad()->Initialize();  // every start of the main menu
    EXPECT_EQ(Journal(), (Lines{"MobileAds SetPauseWhileFullScreen true", "MobileAds Initialize android-app",
                                "MobileAds SetPauseWhileFullScreen true", "MobileAds Initialize android-app"}));
    EXPECT_TRUE(AdMobMobileAds::PauseWhileFullScreen());
}

TEST_F(AdMobUtilsTest, TheBannerIsAsWideAsTheSafeAreaInDensityIndependentPixels) {
    // The expected width is the safe area divided by the device scale, with the fraction cut off:
    // 1000 / 2.75 = 363.6 gives 363, and 1439.9 / 3.5 = 411.4 gives 411. A safe area of zero or
    // less is replaced by the screen width, so -4 on a 720 screen at scale 2 gives 360.
    const struct {
        float safeArea;
        int screen;
        float scale;
        int width;
    } cases[] = {
        {1080.0f, 1080, 2.75f, 392},  // 392.7 truncated
        {0.0f, 1080, 2.75f, 392},     // no safe area: the full screen
        {-4.0f, 720, 2.0f, 360},
        {1000.0f, 1080, 2.75f, 363},
        {1439.9f, 1440, 3.5f, 411},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.safeArea);
        Platform::Screen::safeArea.width = c.safeArea;
        Platform::Screen::width = c.screen;
        AdMobMobileAds::SetDeviceScale(c.scale);
        // From the second case on a view is already held, and the next load destroys it first. The
        // Create line is therefore looked up at the end of the journal, not at its start.
        Journal();
        ad()->LoadBannerView(AdPosition::Top);
        const Lines journal = Journal();
        ASSERT_FALSE(journal.empty());
        // The height comes from the SDK's own size calculation, so the table needs to state
        // nothing but widths.
        const AdMobAdSize size = AdMobAdSize::AnchoredAdaptive(c.width);
        EXPECT_EQ(size.width, c.width);
        EXPECT_NE(journal.back().find(" Create android-banner " + std::to_string(c.width) + "x" +
                                      std::to_string(size.height) + " Top"),
                  std::string::npos)
            << journal.back();
    }
}

// Loading a banner creates a view but requests no advertisement; showing it sends the request. A
// second load destroys the first view before creating its successor, so there is at most one view,
// while a second show sends another request on the same view.
TEST_F(AdMobUtilsTest, TwoBannerLoadsLeaveOneViewAndOnlyAShowRequests) {
    ad()->ShowBannerView();  // nothing held: nothing happens
    EXPECT_TRUE(Journal().empty());

    ad()->LoadBannerView(AdPosition::Top);
    ad()->LoadBannerView(AdPosition::Top);
    EXPECT_EQ(Journal(), (Lines{"BannerView#1 Create android-banner 392x59 Top", "BannerView#1 Destroy",
                                "BannerView#2 Create android-banner 392x59 Top"}));
    Settle();
    EXPECT_TRUE(Logs().empty()) << "an empty view shows nothing";

    ad()->ShowBannerView();
    ad()->ShowBannerView();
    EXPECT_EQ(Journal(), (Lines{"BannerView#2 LoadAd request#1", "BannerView#2 LoadAd request#2"}));
    Settle();
    // The logged size is in pixels: 59 x 2.75 = 162.25 high and 392 x 2.75 = 1078 wide.
    EXPECT_EQ(Logs(), (Lines{"AdMob横幅广告加载成功: Ad Height: 162.25, width: 1078",
                             "AdMob横幅广告加载成功: Ad Height: 162.25, width: 1078"}));

    // Destroying replaces the view at once with an empty one at the bottom.
    ad()->DestroyBannerView();
    EXPECT_EQ(Journal(), (Lines{"BannerView#2 Destroy", "BannerView#3 Create android-banner 392x59 Bottom"}));
}

// The failed load leaves the view in place, so a simulated tap can still raise its events. They
// are logged in the order shown, left application, closed.
TEST_F(AdMobUtilsTest, BannerEventsAreLogged) {
    AdSimulation::fill = AdFill::Never;
    ad()->LoadBannerView(AdPosition::Bottom);
    ad()->ShowBannerView();
    Settle();
    AdMobBannerView::LastCreated()->SimulateTap();
    Settle();
    EXPECT_EQ(Logs(), (Lines{"AdMob横幅广告加载失败: No fill", "AdMob横幅广告展示", "AdMob横幅广告Left Application",
                             "AdMob横幅广告关闭"}));
}

// The old view is destroyed before the device scale is read. When that read throws, the adapter
// logs the reason, passes the exception on and holds no view, so the following show does nothing
// instead of using a destroyed one.
TEST_F(AdMobUtilsTest, AFailedDeviceScaleReadIsLoggedAndPassedOnWithNoViewLeft) {
    ad()->LoadBannerView(AdPosition::Bottom);
    Journal();
    AdMobMobileAds::SetDeviceScaleFailure("display metrics unavailable");
    EXPECT_THROW(ad()->LoadBannerView(AdPosition::Bottom), AdMobSdkError);
    EXPECT_EQ(Logs(), Lines{"error: AdMob banner: the device scale cannot be read: display metrics unavailable"});
    EXPECT_EQ(Journal(), Lines{"BannerView#1 Destroy"});
    ad()->ShowBannerView();
    EXPECT_TRUE(Journal().empty());
}

// ---- Rewarded ad ----

TEST_F(AdMobUtilsTest, AskingForARewardedAdCreatesOneAndRequestsOnEveryAskUntilItLoads) {
    // The query has a side effect: without a loaded ad it creates the object if there is none and
    // sends a request. Asking again while the first request is in flight sends a second one on the
    // same object, and both answers are logged.
    EXPECT_FALSE(ad()->IsRewardAdLoaded());
    EXPECT_EQ(Journal(), (Lines{"RewardedAd#1 Create android-reward", "RewardedAd#1 LoadAd request#1"}));
    EXPECT_FALSE(ad()->IsRewardAdLoaded());  // still in flight: asked again
    EXPECT_EQ(Journal(), Lines{"RewardedAd#1 LoadAd request#2"});
    Settle();
    EXPECT_EQ(Logs(), (Lines{"AdMob激励视频拉取成功", "AdMob激励视频拉取成功"}));
    EXPECT_TRUE(ad()->IsRewardAdLoaded());
    ad()->LoadRewardAd();  // a loaded ad is left alone
    EXPECT_TRUE(Journal().empty());
}

// After a failed load the next ask reuses object #1 and just sends request #2; no second object is
// created.
TEST_F(AdMobUtilsTest, AFailedRewardedLoadKeepsTheObjectForTheNextRequest) {
    AdSimulation::fill = AdFill::Never;
    ad()->LoadRewardAd();
    Settle();
    EXPECT_EQ(Logs(), Lines{"AdMob激励视频拉取失败: No fill"});
    Journal();
    EXPECT_FALSE(ad()->IsRewardAdLoaded());
    EXPECT_EQ(Journal(), Lines{"RewardedAd#1 LoadAd request#2"});
}

TEST_F(AdMobUtilsTest, OnlyAnEarnedRewardRunsTheCallbackAndAClosedAdIsReplacedAtOnce) {
    // The reward event alone decides about the callback, so of the four viewer actions just Watch
    // runs it. Replacing the ad hangs on the close event, which a failed show does not raise.
    const struct {
        AdViewer viewer;
        Lines logs;
        int calls;
        bool replaced;
    } cases[] = {
        {AdViewer::Watch, {"AdMob激励视频展示", "AdMob激励视频获得奖励", "AdMob激励视频关闭"}, 1, true},
        {AdViewer::Close, {"AdMob激励视频展示", "AdMob激励视频关闭"}, 0, true},
        {AdViewer::Skip, {"AdMob激励视频展示", "AdMob激励视频关闭"}, 0, true},
        {AdViewer::Fail, {"AdMob激励视频展示失败: Playback error"}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.viewer));
        SetUp();  // a fresh process
        AdSimulation::viewer = c.viewer;
        LoadRewarded();

        Receiver receiver;
        ad()->ShowRewardAd(receiver.Callback());
        EXPECT_EQ(Journal(), Lines{"RewardedAd#1 Show"});
        FinishShow();
        EXPECT_EQ(Logs(), c.logs);
        EXPECT_EQ(receiver.calls, c.calls);
        if (c.calls == 1) {
            // At the reward event, before the close.
            EXPECT_EQ(receiver.logAtCall.back(), "AdMob激励视频获得奖励");
        }
        if (c.replaced) {
            // Request numbers run on across objects: the first object used request 1, so its
            // replacement starts with request 2.
            EXPECT_EQ(Journal(), (Lines{"RewardedAd#2 Create android-reward", "RewardedAd#2 LoadAd request#2"}));
        } else {
            // A failed show keeps the object; the next ask requests on it.
            EXPECT_TRUE(Journal().empty());
            EXPECT_FALSE(ad()->IsRewardAdLoaded());
            EXPECT_EQ(Journal(), Lines{"RewardedAd#1 LoadAd request#2"});
        }
        // Lets the load that this case started finish and drops its lines before the next case
        // begins.
        Settle();
        Logs();
    }
}

TEST_F(AdMobUtilsTest, ACallbackWhoseReceiverIsGoneIsDropped) {
    LoadRewarded();
    auto receiver = std::make_unique<Receiver>();
    ad()->ShowRewardAd(receiver->Callback());
    // The receiver dies while the advertisement is still showing. The events are handled and
    // logged as usual, and just the call to the receiver is left out.
    receiver.reset();
    FinishShow();
    EXPECT_EQ(Logs(), (Lines{"AdMob激励视频展示", "AdMob激励视频获得奖励", "AdMob激励视频关闭"}));

    LoadInterstitial();
    receiver = std::make_unique<Receiver>();
    ad()->ShowInterstitial(receiver->Callback());
    receiver.reset();
    FinishShow();
    EXPECT_EQ(Logs(), (Lines{"AdMob插页式广告展示", "AdMob插页式广告关闭"}));
    // The request number counts over both formats: rewarded load 1, its replacement 2,
    // interstitial load 3, its replacement 4. The replacement is requested even though the
    // callback was dropped.
    EXPECT_EQ(Journal(), (Lines{"InterstitialAd#1 Show", "InterstitialAd#1 Destroy",
                                "InterstitialAd#2 Create android-interstitial", "InterstitialAd#2 LoadAd request#4"}));
}

// A callback may show the next advertisement, which stores a new callback in place of the one running.
TEST_F(AdMobUtilsTest, ACallbackThatShowsAgainRunsToItsEnd) {
    // Both formats are tried because each goes through its own show method and its own event
    // handlers.
    for (bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
        rewarded ? LoadRewarded() : LoadInterstitial();
        const auto show = [rewarded](AdCallback callback) {
            rewarded ? ad()->ShowRewardAd(std::move(callback)) : ad()->ShowInterstitial(std::move(callback));
        };
        Lines done;
        // Long enough to live on the heap, where a destroyed callback's captures are caught.
        const std::string tag(64, rewarded ? 'r' : 'i');
        // The inner show replaces the stored callback while this one is still running. The
        // push_back afterwards reads the captured tag and reference, which works only if the
        // adapter keeps the running callback alive until it returns. The empty callback passed to
        // the inner show also has to be accepted.
        show(AdCallback::Free([show, tag, &done] {
            show(AdCallback());
            done.push_back(tag);
        }));
        FinishShow();
        // One entry proves that the callback ran to its last statement, and that it did so once.
        EXPECT_EQ(done, Lines{tag});
        Settle();
        Logs();
        Journal();
    }
}

// ---- Interstitial ----

TEST_F(AdMobUtilsTest, AskingForAnInterstitialCreatesOneAndLogsItsLoads) {
    // As with the rewarded ad, each ask without a loaded ad sends a request. Both asks here happen
    // before a frame has passed, so one object gets two requests and later logs two successes.
    EXPECT_FALSE(ad()->IsInterstitialLoaded());
    EXPECT_FALSE(ad()->IsInterstitialLoaded());
    EXPECT_EQ(Journal(), (Lines{"InterstitialAd#1 Create android-interstitial", "InterstitialAd#1 LoadAd request#1",
                                "InterstitialAd#1 LoadAd request#2"}));
    Settle();
    EXPECT_TRUE(ad()->IsInterstitialLoaded());
    EXPECT_EQ(Logs(), (Lines{"AdMob插页式广告加载成功", "AdMob插页式广告加载成功"}));

    AdMobInterstitialAd::LastCreated()->SimulateLeavingApplication();
    Settle();
    EXPECT_EQ(Logs(), Lines{"HandleAdLeavingApplication event received"});

    // Starts over so that no loaded interstitial is held; the load below can then meet the missing
    // fill.
    SetUp();  // a fresh process
    AdSimulation::fill = AdFill::Never;
    ad()->LoadInterstitial();
    Settle();
    EXPECT_EQ(Logs(), Lines{"AdMob插页式广告加载失败: No fill"});
}

TEST_F(AdMobUtilsTest, ClosingAnInterstitialCountsLogsCallsBackDestroysAndRequestsInThatOrder) {
    // On Linux, writes to /dev/full fail for lack of space. This makes the analytics step write a
    // log line of its own, which shows where that step falls between the show and close lines.
    // Without the device there is nothing to order by, so the test is skipped.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
    LoadInterstitial();
    // Analytics that cannot be written say so in the log, at the moment of the counter event.
    FirebaseAnalytics::SetLogFile("/dev/full");
    Receiver receiver;
    ad()->ShowInterstitial(receiver.Callback());
    FinishShow();

    ASSERT_EQ(receiver.calls, 1);
    // Read from inside the callback, the log already holds the counter event's line and the close
    // line. Counting and logging therefore come before the callback.
    EXPECT_EQ(receiver.logAtCall,
              (Lines{"AdMob插页式广告展示", "analytics: could not write to /dev/full; events are no longer written",
                     "AdMob插页式广告关闭"}));
    // At the time of the callback the journal holds nothing but the show. Destroying the old ad
    // and requesting the next one follow after the callback has returned.
    EXPECT_EQ(receiver.journalAtCall, Lines{"InterstitialAd#1 Show"}) << "destroyed before the callback";
    EXPECT_EQ(Journal(), (Lines{"InterstitialAd#1 Show", "InterstitialAd#1 Destroy",
                                "InterstitialAd#2 Create android-interstitial", "InterstitialAd#2 LoadAd request#2"}));
    const auto events = FirebaseAnalytics::TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "自_数量_成功观看插屏广告次数分层统计");
    EXPECT_EQ(events[0].value, "1次");
    // The count is kept in the player preferences and feeds the event value, so the first finished
    // interstitial gives 1 and the event says 1次.
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("WatchInterstitialCount"), 1);
}

// Unlike a rewarded ad, an interstitial calls back however it ends, even after a failure, and logs
// the same two lines. The game can rely on this callback to continue.
TEST_F(AdMobUtilsTest, EveryViewerActionEndsAnInterstitialWithItsCallback) {
    for (AdViewer viewer : {AdViewer::Watch, AdViewer::Close, AdViewer::Skip, AdViewer::Fail}) {
        SCOPED_TRACE(static_cast<int>(viewer));
        AdSimulation::viewer = viewer;
        LoadInterstitial();
        Receiver receiver;
        ad()->ShowInterstitial(receiver.Callback());
        FinishShow();
        EXPECT_EQ(Logs(), (Lines{"AdMob插页式广告展示", "AdMob插页式广告关闭"}));
        EXPECT_EQ(receiver.calls, 1);
    }
    // SetUp is not called between the rounds, so the stored count adds up to one per viewer
    // action.
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("WatchInterstitialCount"), 4);
}

// ---- Native advertisement ----

TEST_F(AdMobUtilsTest, ANativeAdIsRequestedOnceWhileLoadingOrHeld) {
    // The native load differs from the other formats: it remembers a request in flight. Asking or
    // loading again sends nothing, neither while the answer is pending nor while an advertisement
    // is held.
    EXPECT_FALSE(ad()->IsNativeAdLoaded());
    EXPECT_EQ(Logs(), Lines{"拉取AdMob高级原生广告"});
    EXPECT_EQ(Journal(), (Lines{"NativeAdLoader#1 Create android-native unified", "NativeAdLoader#1 LoadAd request#1"}));

    EXPECT_FALSE(ad()->IsNativeAdLoaded());  // in flight
    ad()->LoadNativeAd();
    EXPECT_TRUE(Logs().empty());
    EXPECT_TRUE(Journal().empty());

    Settle();
    EXPECT_EQ(Logs(), Lines{"AdMob高级原生广告拉取成功"});
    EXPECT_TRUE(ad()->IsNativeAdLoaded());
    ad()->LoadNativeAd();  // held
    EXPECT_TRUE(Logs().empty());
    EXPECT_TRUE(Journal().empty());

    // The test keeps a share of the advertisement, so its destroyed state can be read after the
    // adapter has let go.
    std::shared_ptr<UnifiedNativeAd> got;
    int calls = 0;
    ad()->GetNativeAd(NativeAdCallback::Free([&](std::shared_ptr<UnifiedNativeAd> native) {
        got = native;
        ++calls;
    }));
    // No frame has passed since the call, so the callback must have run inside GetNativeAd itself.
    ASSERT_EQ(calls, 1);  // at once
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->GetHeadlineText().empty());

    // Destroying lets go of it through the SDK and starts the next load.
    ad()->DestroyNativeAd();
    EXPECT_TRUE(got->destroyed());
    // The held advertisement is destroyed first. Then a new loader is created for the next
    // request; loader #1 is not used again.
    EXPECT_EQ(Journal(), (Lines{"UnifiedNativeAd Destroy", "NativeAdLoader#2 Create android-native unified",
                                "NativeAdLoader#2 LoadAd request#2"}));
    EXPECT_EQ(Logs(), Lines{"拉取AdMob高级原生广告"});
    // The reload that the destroy started is still in flight, so this query answers false without
    // sending a request.
    EXPECT_FALSE(ad()->IsNativeAdLoaded());
    EXPECT_TRUE(Journal().empty());
}

// With nothing held the callback still runs, once and with a null pointer. A caller of GetNativeAd
// therefore has to check what it receives.
TEST_F(AdMobUtilsTest, GetNativeAdWithNoneHeldCallsBackWithNone) {
    int calls = 0;
    bool gotNone = false;
    ad()->GetNativeAd(NativeAdCallback::Free([&](std::shared_ptr<UnifiedNativeAd> native) {
        ++calls;
        gotNone = native == nullptr;
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(gotNone);
    EXPECT_TRUE(Journal().empty()) << "GetNativeAd starts no load";
}

// The failure clears the in-flight state; otherwise later asks would wait forever. The retry
// creates loader #2, whereas a rewarded retry stays on its old object.
TEST_F(AdMobUtilsTest, AFailedNativeLoadLetsTheNextAskLoadAgain) {
    AdSimulation::fill = AdFill::Never;
    EXPECT_FALSE(ad()->IsNativeAdLoaded());
    Settle();
    EXPECT_EQ(Logs(), (Lines{"拉取AdMob高级原生广告", "AdMob高级原生广告拉取失败: No fill"}));
    Journal();
    AdSimulation::fill = AdFill::Always;
    EXPECT_FALSE(ad()->IsNativeAdLoaded());
    EXPECT_EQ(Journal(), (Lines{"NativeAdLoader#2 Create android-native unified", "NativeAdLoader#2 LoadAd request#2"}));
    Settle();
    EXPECT_TRUE(ad()->IsNativeAdLoaded());
}

// ---- What reaches the SDK ----

TEST_F(AdMobUtilsTest, NoOperationUsesTheIosOrTestSettings) {
    // Runs through the adapter's operations once and keeps the whole journal. The fixture's ids
    // are distinct words and none of the unwanted ones is part of a wanted one, so a plain text
    // search can tell which settings reached the SDK.
    AdMobUtils* a = ad();
    a->Initialize();
    a->LoadBannerView(AdPosition::Bottom);
    a->ShowBannerView();
    a->DestroyBannerView();
    a->IsRewardAdLoaded();
    a->IsInterstitialLoaded();
    a->IsNativeAdLoaded();
    Settle();
    Receiver receiver;
    a->ShowRewardAd(receiver.Callback());
    FinishShow();
    a->ShowInterstitial(receiver.Callback());
    FinishShow();
    a->DestroyNativeAd();
    a->GetNativeAd(NativeAdCallback::Free([](std::shared_ptr<UnifiedNativeAd>) {}));
    Settle();
    // One call comes from the earned reward and one from the closed interstitial.
    EXPECT_EQ(receiver.calls, 2);

    const Lines journal = Journal();
    std::string all;
    for (const auto& line : journal) all += line + "\n";
    for (const std::string* unused :
         {&a->ADMOB_APP_ID_IOS, &a->ADMOB_IOS_REWARD, &a->ADMOB_IOS_BANNER, &a->ADMOB_IOS_NATIVE,
          &a->ADMOB_IOS_INTERSTITIAL, &a->ADMOB_ANDROID_TEST_REWARD, &a->ADMOB_ANDROID_TEST_BANNER,
          &a->ADMOB_ANDROID_TEST_NATIVE, &a->ADMOB_ANDROID_TEST_INTERSTITIAL, &a->ADMOB_IOS_TEST_REWARD,
          &a->ADMOB_IOS_TEST_BANNER, &a->ADMOB_IOS_TEST_NATIVE, &a->ADMOB_IOS_TEST_INTERSTITIAL})
        EXPECT_EQ(all.find(*unused), std::string::npos) << *unused;
    // Confirms that the operations did reach the SDK. With an empty journal, the search for
    // unwanted ids would pass without proving anything.
    for (const char* used : {"Initialize android-app", "Create android-banner", "Create android-reward",
                             "Create android-interstitial", "Create android-native"})
        EXPECT_NE(all.find(used), std::string::npos) << used;
    EXPECT_EQ(all.find(" +"), std::string::npos) << "requests carry nothing";
}

// ---- Threads ----

class AdMobUtilsThreads : public AdMobUtilsTest {};

// Events are raised on the SDK's thread and handled on the main thread one frame later. The test
// separates the two steps by waiting for the workers between the ticks.
TEST_F(AdMobUtilsThreads, HandlersRunOnTheMainThreadInTheFrameAfterTheSdkRaisedThem) {
    ad()->IsRewardAdLoaded();
    Tick();  // the load completes and the SDK raises its event on its own thread
    // Waits until the SDK's thread has finished, so an empty log means that the handler is still
    // queued, not that the event has not been raised yet.
    Platform::Worker::WaitAll();
    EXPECT_TRUE(Logs().empty()) << "a handler ran on the SDK's thread";
    Tick();
    EXPECT_EQ(Logs(), Lines{"AdMob激励视频拉取成功"});

    LoadInterstitial();
    Receiver rewarded, interstitial;
    ad()->ShowRewardAd(rewarded.Callback());
    // Taken while the ad is on screen. The frame count stands still until the show ends, which is
    // why the callback is expected at exactly this value plus one, however many ticks the loop
    // needs.
    const int64_t frame = Platform::Time::frameCount;
    for (int i = 0; i < 1000 && AdSimulation::Showing(); ++i) Tick();
    Platform::Worker::WaitAll();
    // The show is over and its events are raised, but no game frame has handled them yet.
    EXPECT_EQ(rewarded.calls, 0);
    EXPECT_TRUE(Logs().empty());
    Tick();
    ASSERT_EQ(rewarded.calls, 1);
    EXPECT_EQ(rewarded.thread, std::this_thread::get_id());
    EXPECT_EQ(rewarded.frame, frame + 1);

    ad()->ShowInterstitial(interstitial.Callback());
    FinishShow();
    ASSERT_EQ(interstitial.calls, 1);
    EXPECT_EQ(interstitial.thread, std::this_thread::get_id());
}

TEST_F(AdMobUtilsThreads, ConcurrentFirstCallsYieldOneAdapter) {
    constexpr int kThreads = 8;
    // The threads spin on this flag and are released together, which makes it likelier that their
    // first calls overlap.
    std::atomic<bool> go{false};
    std::vector<AdMobUtils*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            while (!go.load()) std::this_thread::yield();
            seen[i] = AdMobUtils::GetInstance();
        });
    go = true;
    for (auto& t : threads) t.join();
    for (AdMobUtils* instance : seen) EXPECT_EQ(instance, seen.front());
    // A later call from the main thread has to return the same instance as the racing ones.
    EXPECT_EQ(AdMobUtils::GetInstance(), seen.front());
}
