// The Pangolin adapter on top of the SDK stand-in: requests, held advertisements, callbacks, log lines.
#include "ads/pangolin_utils.h"

#include <atomic>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/resources.h"
#include "platform/services/ad_simulation.h"
#include "platform/services/android_bridge.h"
#include "platform/services/pangolin_native_ad_manager.h"
#include "platform/services/pangolin_sdk.h"
#include "support/engine_fixture.h"
#include "support/game_reset.h"

using namespace Platform::Services;
using Platform::GameObject;
using Platform::Log;
using Platform::LogLevel;
using Platform::Time;
using Script::AD::AdCallback;
using Script::AD::PangolinUtils;
using Lines = std::vector<std::string>;

namespace {

// Log lines as "info: text" / "error: text".
Lines TakeLines() {
    // The level becomes part of the text, so a comparison also catches a line logged at the wrong
    // level. Taking the lines empties the capture, so each comparison covers what came since the
    // last one.
    Lines out;
    for (const auto& line : Log::TakeCaptured())
        out.push_back((line.level == LogLevel::Error ? "error: " : "info: ") + line.text);
    return out;
}

// A receiver that lives on a game object and goes away with it. The tally points to a counter in
// the test and must be set before Grant can run.
class Rewardee : public Platform::Component {
public:
    int* tally = nullptr;
    void Grant() { ++*tally; }
};

class PangolinUtilsTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Loads answer in the next frame; a full-screen video lasts 30 frames of 1/60 s.
        AdSimulation::latency = 0.0;
        // Half a second at 1/60 s is 30 frames. The frame counts in the tests below depend on this
        // value.
        AdSimulation::length = 0.5;
    }

    static PangolinUtils* pu() { return PangolinUtils::GetInstance(); }
    // A callback that counts its runs.
    static AdCallback Counting(int& runs) {
        // Holds a reference to the counter, so the counter has to outlive the stored callback.
        return AdCallback::Free([&runs] { ++runs; });
    }
    // Plays the advertisement on screen to its end and runs the frame that delivers its events.
    static void PlayThrough() {
        // Tick(31) is 30 frames of video plus the one game frame that handles the events. The two
        // assertions make sure that a video really was on screen and that it has ended.
        ASSERT_TRUE(AdSimulation::Showing());
        Tick(31);
        ASSERT_FALSE(AdSimulation::Showing());
    }
    // Counts over all requests since the last fresh start, not since the last check. Expected
    // numbers therefore include the request that loaded the first video.
    static size_t RequestsOf(PangolinAdFormat format) {
        size_t n = 0;
        for (const auto& r : PangolinSdk::Requests()) n += r.format == format;
        return n;
    }
    static PangolinNativeAdManager* manager() { return PangolinNativeAdManager::Get(); }
    // The Tick lets the banner arrive. The lines of the load are dropped, so a test begins with a
    // held banner and an empty log.
    void LoadBanner() {
        pu()->LoadExpressBannerView();
        Tick();
        TakeLines();
    }
};

}  // namespace

TEST_F(PangolinUtilsTest, SlotIdsComeFromTheSettingsFile) {
    EXPECT_EQ(pu()->PANGOLIN_ANDROID_BANNER, "900000001");
    EXPECT_EQ(pu()->PANGOLIN_ANDROID_REWARD, "900000002");
    EXPECT_EQ(pu()->PANGOLIN_ANDROID_FULL_VIDEO, "900000003");
    // The iOS ids are checked for their form alone: not empty and nothing but digits.
    for (const std::string& id : {pu()->PANGOLIN_IOS_BANNER, pu()->PANGOLIN_IOS_REWARD, pu()->PANGOLIN_IOS_FULL_VIDEO}) {
        EXPECT_FALSE(id.empty());
        EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
    }
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(PangolinUtilsTest, AMissingOrBrokenSettingsFileLeavesEmptyIdsAndRequestsFailAtTheNetwork) {
    for (const char* root : {"content", "pangolin_broken"}) {
        SCOPED_TRACE(root);
        SetUp();  // a fresh process
        // Comes after SetUp, which prepares a fresh process, and before the first pu() call, which
        // creates the adapter and reads the file.
        Platform::Resources::SetRoot(std::string(QUIZRUN_TEST_FIXTURES) + "/" + root);
        EXPECT_TRUE(pu()->PANGOLIN_ANDROID_BANNER.empty());
        EXPECT_TRUE(pu()->PANGOLIN_IOS_FULL_VIDEO.empty());
        const Lines lines = TakeLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find("Settings/Pangolin"), std::string::npos) << lines.back();

        // The adapter does not hold the request back for lack of an id. It goes out, and the
        // network's refusal arrives a frame later like any other load error.
        pu()->LoadExpressRewardAd();
        Tick();
        EXPECT_EQ(TakeLines(), Lines{"error: OnRewardError: Invalid slot id"});
    }
}

TEST_F(PangolinUtilsTest, InitializeLogsAndAsksForPermissions) {
    pu()->Initialize();
    // Initialize keeps no record of having run; a repeated call logs again and asks for the
    // permissions again.
    pu()->Initialize();
    EXPECT_EQ(TakeLines(), (Lines{"info: 穿山甲广告工具类初始化", "info: 穿山甲广告工具类初始化"}));
    EXPECT_EQ(PangolinSdk::PermissionRequests(), 2);
}

TEST_F(PangolinUtilsTest, EachRequestBuildsItsSlotWithTheExactValuesInOrder) {
    pu()->LoadExpressBannerView();
    pu()->LoadExpressRewardAd();
    pu()->LoadExpressFullScreenVideoAd();
    // Requests are recorded at the moment of the call, so they can be read without a Tick and in
    // the order of the three loads.
    const auto& requests = PangolinSdk::Requests();
    ASSERT_EQ(requests.size(), 3u);

    const PangolinAdSlot& banner = requests[0].slot;
    EXPECT_EQ(requests[0].format, PangolinAdFormat::ExpressBanner);
    // The slot records which builder methods were called. Comparing the whole list catches a
    // changed order as well as an extra or a missing call.
    EXPECT_EQ(banner.calls, (Lines{"SlotId", "ExpressViewAcceptedSize", "DeepLinksAllowed", "ImageAcceptedSize",
                                   "AdCount", "Orientation"}));
    EXPECT_EQ(banner.slotId, "900000001");
    EXPECT_EQ(banner.expressViewWidth, 400.0f);
    EXPECT_EQ(banner.expressViewHeight, 80.0f);
    EXPECT_TRUE(banner.deepLinksAllowed);
    EXPECT_EQ(banner.imageWidth, 1080);
    EXPECT_EQ(banner.imageHeight, 1920);
    EXPECT_EQ(banner.adCount, 1);
    EXPECT_EQ(banner.orientation, PangolinOrientation::Horizontal);

    const PangolinAdSlot& reward = requests[1].slot;
    EXPECT_EQ(requests[1].format, PangolinAdFormat::RewardVideo);
    // The reward fields belong to this slot alone; the full-screen slot below is built without
    // them. This is also the one slot of the three with a vertical orientation.
    EXPECT_EQ(reward.calls, (Lines{"SlotId", "DeepLinksAllowed", "ImageAcceptedSize", "RewardName", "RewardAmount",
                                   "UserId", "MediaExtra", "Orientation"}));
    EXPECT_EQ(reward.slotId, "900000002");
    EXPECT_TRUE(reward.deepLinksAllowed);
    EXPECT_EQ(reward.imageWidth, 1080);
    EXPECT_EQ(reward.imageHeight, 1920);
    EXPECT_EQ(reward.rewardName, "金币");
    EXPECT_EQ(reward.rewardAmount, 3);
    EXPECT_EQ(reward.userId, "user123");
    EXPECT_EQ(reward.mediaExtra, "media_extra");
    EXPECT_EQ(reward.orientation, PangolinOrientation::Vertical);

    const PangolinAdSlot& full = requests[2].slot;
    EXPECT_EQ(requests[2].format, PangolinAdFormat::FullScreenVideo);
    EXPECT_EQ(full.calls, (Lines{"SlotId", "DeepLinksAllowed", "ImageAcceptedSize", "Orientation"}));
    EXPECT_EQ(full.slotId, "900000003");
    EXPECT_TRUE(full.deepLinksAllowed);
    EXPECT_EQ(full.imageWidth, 1080);
    EXPECT_EQ(full.imageHeight, 1920);
    EXPECT_EQ(full.orientation, PangolinOrientation::Horizontal);

    // Of the three loads, the banner load is the one that logs when it is called. The video loads
    // stay silent until their answer arrives.
    EXPECT_EQ(TakeLines(), Lines{"info: 穿山甲广告加载横幅广告"});
}

// The loader, the activity and the manager are fetched across the Android bridge once and then
// kept. Four loads, two banner shows and the direct getters together must not raise a counter
// above 1.
TEST_F(PangolinUtilsTest, TheLoaderTheActivityAndTheNativeAdManagerAreLookedUpOnce) {
    LoadBanner();
    pu()->ShowExpressBannerView();
    pu()->ShowExpressBannerView();
    pu()->LoadExpressRewardAd();
    pu()->LoadExpressFullScreenVideoAd();
    pu()->LoadExpressFullScreenVideoAd();
    const AndroidObject activity = pu()->GetActivity();
    const AndroidObject nativeAdManager = pu()->GetNativeAdManager();
    EXPECT_EQ(pu()->GetNativeAdManager(), nativeAdManager);
    EXPECT_EQ(pu()->GetActivity(), activity);

    EXPECT_EQ(PangolinSdk::LoadersCreated(), 1);
    EXPECT_EQ(AndroidBridge::StaticFieldReads(), 1);
    EXPECT_EQ(AndroidBridge::StaticCalls(), 1);
    // This check reads the static field itself, so it comes after the number of reads has been
    // compared.
    EXPECT_EQ(activity, AndroidBridge::GetStaticField(AndroidBridge::kPlayerClass, "currentActivity"));
    EXPECT_EQ(nativeAdManager, manager()->AndroidHandle());
}

TEST_F(PangolinUtilsTest, ABannerIsShownOnTheActivityWithItsListenersAndCanBeShownAgain) {
    pu()->LoadExpressBannerView();
    Tick();
    // The arrival of a banner is logged at error level although nothing has failed.
    EXPECT_EQ(TakeLines(), (Lines{"info: 穿山甲广告加载横幅广告", "error: OnExpressAdLoad"}));

    pu()->ShowExpressBannerView();
    EXPECT_EQ(TakeLines(), Lines{"info: 穿山甲广告展示横幅广告"});
    ASSERT_EQ(manager()->Shows().size(), 1u);
    // A copy, because the list of shows grows again further down in this test.
    const auto show = manager()->Shows()[0];
    EXPECT_EQ(show.activity, pu()->GetActivity());
    const PangolinExpressAdPtr ad = PangolinExpressAd::FromHandle(show.ad);
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->carouselInterval(), 30000);
    EXPECT_TRUE(ad->downloadListener());

    // The listeners speak of the banner, type 1.
    manager()->RaiseRenderSuccess(400, 80);
    manager()->RaiseRenderError(1, "template");
    manager()->RaiseAdShow();
    manager()->RaiseAdClicked();
    manager()->RaiseAdClose();
    Tick();
    EXPECT_EQ(TakeLines(), (Lines{"error: express OnAdViewRenderSucc,type:1", "error: express OnAdViewRenderError,type:1",
                                  "error: express OnAdShow,type:1", "error: express OnAdClicked,type:1",
                                  "error: express OnAdClose,type:1"}));

    pu()->ShowExpressBannerView();
    ASSERT_EQ(manager()->Shows().size(), 2u);
    // Showing does not use up the banner. The second show passes the same Android object again
    // without a new load, whereas a full-screen video is forgotten as soon as it is shown.
    EXPECT_EQ(manager()->Shows()[1].ad, show.ad);
}

// No Tick follows the load, so its answer is still pending. The show logs its usual line first and
// then the request to load an advertisement, and it does not reach the native manager.
TEST_F(PangolinUtilsTest, ShowingABannerBeforeItArrivesLogsAndShowsNothing) {
    pu()->LoadExpressBannerView();
    TakeLines();
    pu()->ShowExpressBannerView();
    EXPECT_EQ(TakeLines(), (Lines{"info: 穿山甲广告展示横幅广告", "error: 请先加载广告"}));
    EXPECT_TRUE(manager()->Shows().empty());
}

TEST_F(PangolinUtilsTest, DestroyingTheBannerTakesItDownAndRequestsNoOther) {
    LoadBanner();
    pu()->ShowExpressBannerView();
    const AndroidObject shown = manager()->Shows()[0].ad;
    pu()->DestroyExpressBanner();
    // The first call also clears the held banner, so this one finds nothing to destroy. That is
    // why the list below has one entry, and why a later show asks for a load first.
    pu()->DestroyExpressBanner();  // nothing held any more
    EXPECT_EQ(manager()->Destroyed(), std::vector<AndroidObject>{shown});
    EXPECT_FALSE(manager()->OnScreen());
    EXPECT_EQ(RequestsOf(PangolinAdFormat::ExpressBanner), 1u);
    TakeLines();
    pu()->ShowExpressBannerView();
    EXPECT_EQ(TakeLines(), (Lines{"info: 穿山甲广告展示横幅广告", "error: 请先加载广告"}));
}

TEST_F(PangolinUtilsTest, TheDislikeDialogDestroysTheBannerOnASelectionOnly) {
    LoadBanner();
    pu()->ShowExpressBannerView();
    const AndroidObject shown = manager()->Shows()[0].ad;
    TakeLines();
    // Cancelling the dialog is just logged, and the banner stays held and on screen.
    manager()->RaiseDislikeCancel();
    Tick();
    EXPECT_EQ(TakeLines(), Lines{"error: express dislike OnCancel"});
    EXPECT_TRUE(manager()->Destroyed().empty());

    // Choosing a reason destroys the banner through the native manager and clears the held one, so
    // the show that follows finds nothing.
    manager()->RaiseDislikeSelected(3, "不感兴趣");
    Tick();
    EXPECT_EQ(TakeLines(), Lines{"error: express dislike OnSelected:不感兴趣"});
    EXPECT_EQ(manager()->Destroyed(), std::vector<AndroidObject>{shown});

    pu()->ShowExpressBannerView();
    EXPECT_EQ(TakeLines(), (Lines{"info: 穿山甲广告展示横幅广告", "error: 请先加载广告"}));
}

TEST_F(PangolinUtilsTest, AnExpressLoadKeepsTheFirstAdOfItsListAndAnEmptyListKeepsTheHeldOne) {
    // The listeners are built by hand and called directly, so no Tick is needed. The number
    // selects the field that a loaded ad goes to; 1 stands for the banner.
    PangolinUtils::ExpressAdListener banners(pu(), 1);
    const auto first = PangolinExpressAd::Create();
    const auto second = PangolinExpressAd::Create();
    // Of several ads the first is kept and the rest are ignored. The empty list that follows must
    // neither fail nor replace the held banner.
    banners.OnExpressAdLoad({first, second});
    banners.OnExpressAdLoad({});
    PangolinUtils::ExpressAdListener other(pu(), 5);
    other.OnExpressAdLoad({PangolinExpressAd::Create()});  // no such type: stored nowhere
    banners.OnError(20001, "No fill");                       // the banner field is left as it was
    EXPECT_EQ(TakeLines(), (Lines{"error: OnExpressAdLoad", "error: OnExpressAdLoad", "error: OnExpressAdLoad",
                                  "error: onExpressAdError: No fill"}));

    pu()->ShowExpressBannerView();
    ASSERT_EQ(manager()->Shows().size(), 1u);
    // After an empty list, an ad of unknown type and an error, the banner shown is still the first
    // one of the first list.
    EXPECT_EQ(manager()->Shows()[0].ad, first->AndroidHandle());
}

TEST_F(PangolinUtilsTest, FeedAdsAreHeldApartFromTheBanner) {
    LoadBanner();
    const auto feed = PangolinExpressAd::Create();
    // Type 0 stores the ad in the feed field. The dislike callback of type 0 then destroys that
    // ad, while the one of type 2 destroys nothing here.
    PangolinUtils::ExpressAdListener(pu(), 0).OnExpressAdLoad({feed});
    PangolinUtils::ExpressAdDislikeCallback(pu(), 0).OnSelected(0, "feed");
    PangolinUtils::ExpressAdDislikeCallback(pu(), 2).OnSelected(0, "interstitial");
    EXPECT_EQ(manager()->Destroyed(), std::vector<AndroidObject>{feed->AndroidHandle()});
    TakeLines();
    pu()->ShowExpressBannerView();
    EXPECT_EQ(manager()->Shows().size(), 1u) << "the banner is still held";
}

TEST_F(PangolinUtilsTest, ARewardedLoadWhileOneIsHeldRequestsNothingButOneInFlightIsNotNoticed) {
    pu()->LoadExpressRewardAd();
    // The load checks just whether a video is held. The first answer is still on its way, so a
    // second request goes out, and each answer logs its own load and cached lines.
    pu()->LoadExpressRewardAd();  // the first answer has not arrived: a second request
    EXPECT_EQ(RequestsOf(PangolinAdFormat::RewardVideo), 2u);
    Tick();
    EXPECT_TRUE(pu()->IsExpressRewardAdLoaded());
    EXPECT_EQ(TakeLines(), (Lines{"info: OnRewardVideoAdLoad", "info: OnRewardVideoCached", "info: OnRewardVideoAdLoad",
                                  "info: OnRewardVideoCached"}));
    // Now a video is held, so the load stops with a log line and the number of requests stays at
    // 2.
    pu()->LoadExpressRewardAd();
    EXPECT_EQ(TakeLines(), Lines{"error: 广告已经加载"});
    EXPECT_EQ(RequestsOf(PangolinAdFormat::RewardVideo), 2u);
}

TEST_F(PangolinUtilsTest, AFullScreenLoadWhileOneIsHeldRequestsAnywayAndTheAnswerReplacesIt) {
    pu()->LoadExpressFullScreenVideoAd();
    Tick();
    ASSERT_TRUE(pu()->IsExpressFullScreenVideoLoaded());
    // The full-screen load does not check for a held video, unlike the rewarded one. A second
    // request goes out, and its answer takes the place of the first video.
    pu()->LoadExpressFullScreenVideoAd();
    EXPECT_EQ(RequestsOf(PangolinAdFormat::FullScreenVideo), 2u);
    Tick();
    EXPECT_EQ(TakeLines(), (Lines{"info: OnFullScreenAdLoad", "info: OnFullScreenVideoCached", "info: OnFullScreenAdLoad",
                                  "info: OnFullScreenVideoCached"}));
    const int64_t secondAnswer = PangolinSdk::LatestFullScreenVideo()->id();
    int runs = 0;
    pu()->ShowExpressFullScreenVideoAd(Counting(runs));
    ASSERT_EQ(PangolinSdk::Shows().size(), 1u);
    // Comparing ids shows that the later answer is played, not the video that arrived first.
    EXPECT_EQ(PangolinSdk::Shows()[0].videoId, secondAnswer);
}

TEST_F(PangolinUtilsTest, LoadErrorsForgetTheHeldVideoButNotTheBanner) {
    pu()->LoadExpressFullScreenVideoAd();
    LoadBanner();
    ASSERT_TRUE(pu()->IsExpressFullScreenVideoLoaded());
    // Set after the first loads have arrived, so the adapter holds a video and a banner when the
    // failures come in.
    AdSimulation::fill = AdFill::Never;
    pu()->LoadExpressFullScreenVideoAd();
    pu()->LoadExpressBannerView();
    Tick();
    EXPECT_EQ(TakeLines(), (Lines{"info: 穿山甲广告加载横幅广告", "error: OnFullScreenError: No fill",
                                  "error: onExpressAdError: No fill"}));
    // A failed full-screen load clears the field even though the earlier video had not been shown.
    // The failed banner load leaves its field alone, which the show below confirms.
    EXPECT_FALSE(pu()->IsExpressFullScreenVideoLoaded());
    pu()->ShowExpressBannerView();
    EXPECT_EQ(manager()->Shows().size(), 1u);

    pu()->LoadExpressRewardAd();
    Tick();
    EXPECT_EQ(TakeLines(), (Lines{"info: 穿山甲广告展示横幅广告", "error: OnRewardError: No fill"}));
    EXPECT_FALSE(pu()->IsExpressRewardAdLoaded());
}

// What each viewer action does through the adapter: its log lines, how often the game's callback runs,
// and how many new requests go out, all in the first game frame after the advertisement.
TEST_F(PangolinUtilsTest, EveryViewerActionEndsTheVideoAsItsEventsSay) {
    struct Case {
        bool rewarded;
        AdViewer viewer;
        Lines lines;
        // A rewarded video runs the callback on verification alone, so just Watch counts. A
        // full-screen video runs it on close, on skip and on error; Skip raises both the skip and
        // the close event, hence 2.
        int callbackRuns;
        // New requests go out from the same events as the full-screen callbacks, and for rewarded
        // videos from close or error. A skipped full-screen video thus sends two.
        size_t newRequests;
    };
    const Case cases[] = {
        {true, AdViewer::Watch,
         {"info: rewardVideoAd show", "info: rewardVideoAd complete", "info: verify:True amount:3 name:金币",
          "info: rewardVideoAd close"},
         1, 1},
        {true, AdViewer::Close, {"info: rewardVideoAd show", "info: rewardVideoAd close"}, 0, 1},
        {true, AdViewer::Skip, {"info: rewardVideoAd show", "info: rewardVideoAd close"}, 0, 1},
        {true, AdViewer::Fail, {"info: rewardVideoAd show", "error: rewardVideoAd error"}, 0, 1},
        {false, AdViewer::Watch,
         {"info: fullScreenVideoAd show", "info: fullScreenVideoAd complete", "info: fullScreenVideoAd close"}, 1, 1},
        {false, AdViewer::Close, {"info: fullScreenVideoAd show", "info: fullScreenVideoAd close"}, 1, 1},
        {false, AdViewer::Skip,
         {"info: fullScreenVideoAd show", "info: fullScreenVideoAd OnSkippedVideo", "info: fullScreenVideoAd close"}, 2,
         2},
        {false, AdViewer::Fail, {"info: fullScreenVideoAd show", "info: fullScreenVideoAd OnVideoError"}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.rewarded ? "rewarded " : "full-screen ") + std::to_string(static_cast<int>(c.viewer)));
        // Resets the request history too, so the counts of one case do not carry over into the
        // next.
        SetUp();  // a fresh process
        AdSimulation::viewer = c.viewer;
        const PangolinAdFormat format = c.rewarded ? PangolinAdFormat::RewardVideo : PangolinAdFormat::FullScreenVideo;
        c.rewarded ? pu()->LoadExpressRewardAd() : pu()->LoadExpressFullScreenVideoAd();
        Tick();
        TakeLines();

        int runs = 0;
        int64_t ranInFrame = -1;
        const AdCallback callback = AdCallback::Free([&] {
            ++runs;
            ranInFrame = Time::frameCount;
        });
        const int64_t showFrame = Time::frameCount;
        c.rewarded ? pu()->ShowExpressRewardAd(callback) : pu()->ShowExpressFullScreenVideoAd(callback);
        // These 30 ticks play the video to its end. No game frame runs meanwhile, so the frame
        // count stands still and no line is logged.
        Tick(30);
        EXPECT_EQ(Time::frameCount, showFrame) << "no game frame behind the advertisement";
        EXPECT_TRUE(TakeLines().empty());
        // The first game frame after the video handles all of its events at once, so the callback
        // is expected in frame showFrame + 1.
        Tick();
        EXPECT_EQ(TakeLines(), c.lines);
        EXPECT_EQ(runs, c.callbackRuns);
        if (runs) {
            EXPECT_EQ(ranInFrame, showFrame + 1);
        }
        // The 1 is the request that loaded this video. For a skipped full-screen video the total
        // is 1 + 2 = 3.
        EXPECT_EQ(RequestsOf(format), 1 + c.newRequests);
        Tick();
        EXPECT_TRUE(c.rewarded ? pu()->IsExpressRewardAdLoaded() : pu()->IsExpressFullScreenVideoLoaded())
            << "the next video has arrived";
    }
}

TEST_F(PangolinUtilsTest, ARewardVerificationOfFalseGrantsNothing) {
    // The video still plays to its end and the verification still arrives, but with the answer
    // false. The adapter logs it and leaves the callback alone; complete and close are reported as
    // usual.
    PangolinSdk::rewardVerified = false;
    pu()->LoadExpressRewardAd();
    Tick();
    TakeLines();
    int runs = 0;
    pu()->ShowExpressRewardAd(Counting(runs));
    PlayThrough();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(TakeLines(), (Lines{"info: rewardVideoAd show", "info: rewardVideoAd complete",
                                  "info: verify:False amount:3 name:金币", "info: rewardVideoAd close"}));
}

TEST_F(PangolinUtilsTest, WhileAVideoPlaysOnlyTheRewardedOneCountsAsLoaded) {
    pu()->LoadExpressRewardAd();
    pu()->LoadExpressFullScreenVideoAd();
    Tick();
    int runs = 0;
    pu()->ShowExpressFullScreenVideoAd(Counting(runs));
    // The full-screen video is forgotten when it is shown, so the query answers false while it
    // plays and until the next request is answered.
    EXPECT_FALSE(pu()->IsExpressFullScreenVideoLoaded());
    PlayThrough();
    EXPECT_FALSE(pu()->IsExpressFullScreenVideoLoaded()) << "the next one is requested, not yet arrived";

    pu()->ShowExpressRewardAd(Counting(runs));
    // Half of the 30 frames. The rewarded video stays held during its show and is forgotten when
    // it closes; the 16 ticks that follow make up the 31 needed to handle that event.
    Tick(15);
    EXPECT_TRUE(pu()->IsExpressRewardAdLoaded());
    Tick(16);
    EXPECT_FALSE(pu()->IsExpressRewardAdLoaded()) << "closed: forgotten until the new request answers";
    Tick();
    EXPECT_TRUE(pu()->IsExpressRewardAdLoaded());
}

TEST_F(PangolinUtilsTest, AShowWithoutAVideoLogsAndStillStoresTheCallback) {
    int rewardRuns = 0;
    pu()->ShowExpressRewardAd(Counting(rewardRuns));
    EXPECT_EQ(TakeLines(), Lines{"error: 请先加载广告"});
    EXPECT_TRUE(PangolinSdk::Shows().empty());
    // Plays the SDK's part by hand. The verification runs whatever callback is stored, and the
    // failed show above has stored one.
    PangolinUtils::RewardAdInteractionListener(pu()).OnRewardVerify(true, 3, "金币");
    EXPECT_EQ(rewardRuns, 1) << "the stored callback is the one of the show without a video";

    // A full-screen show while another plays finds nothing held: its callback replaces the playing one's.
    pu()->LoadExpressFullScreenVideoAd();
    Tick();
    int firstRuns = 0, secondRuns = 0;
    pu()->ShowExpressFullScreenVideoAd(Counting(firstRuns));
    TakeLines();
    // The first show has already cleared the held video, so this one logs an error and starts
    // nothing. Its callback is stored all the same, and when the playing video closes, it is the
    // second callback that runs.
    pu()->ShowExpressFullScreenVideoAd(Counting(secondRuns));
    EXPECT_EQ(TakeLines(), Lines{"error: 请先加载广告"});
    PlayThrough();
    EXPECT_EQ(firstRuns, 0);
    EXPECT_EQ(secondRuns, 1);
}

// Two listeners handle rewarded loads and treat an error differently: this one just logs it and
// keeps the held video, while RewardVideoAdListener also forgets the video. Their lines for a
// cached video differ as well.
TEST_F(PangolinUtilsTest, ExpressRewardListenerKeepsTheVideoOnAnError) {
    pu()->LoadExpressRewardAd();
    Tick();
    TakeLines();
    PangolinUtils::ExpressRewardVideoAdListener listener(pu());
    listener.OnError(20001, "No fill");
    listener.OnRewardVideoCached();
    EXPECT_EQ(TakeLines(), (Lines{"error: OnRewardError: No fill", "info: OnExpressRewardVideoCached"}));
    EXPECT_TRUE(pu()->IsExpressRewardAdLoaded());
    PangolinUtils::RewardVideoAdListener(pu()).OnError(20001, "No fill");
    EXPECT_FALSE(pu()->IsExpressRewardAdLoaded());
}

TEST_F(PangolinUtilsTest, DownloadsOfAdvertisedAppsAreLoggedForEveryAdThatCarriesThem) {
    LoadBanner();
    pu()->ShowExpressBannerView();
    pu()->LoadExpressRewardAd();
    pu()->LoadExpressFullScreenVideoAd();
    Tick();
    TakeLines();
    const PangolinExpressAdPtr banner = PangolinExpressAd::FromHandle(manager()->Shows()[0].ad);
    const PangolinRewardVideoAdPtr reward = PangolinSdk::LatestRewardVideo();
    const PangolinFullScreenVideoAdPtr full = PangolinSdk::LatestFullScreenVideo();
    ASSERT_TRUE(banner && reward && full);
    // One entry per kind of advertisement, so that the same events can be sent through each and
    // must give the same lines.
    const std::vector<std::function<void(PangolinDownloadEvent)>> sources = {
        [&](PangolinDownloadEvent e) { banner->RaiseDownload(e); },
        [&](PangolinDownloadEvent e) { reward->RaiseDownload(e); },
        [&](PangolinDownloadEvent e) { full->RaiseDownload(e); },
    };
    for (size_t i = 0; i < sources.size(); ++i) {
        SCOPED_TRACE(i);
        // Six events are raised but five lines are expected: Idle logs nothing. A failed download
        // is the one reported at error level.
        for (PangolinDownloadEvent e : {PangolinDownloadEvent::Idle, PangolinDownloadEvent::Active,
                                        PangolinDownloadEvent::Paused, PangolinDownloadEvent::Failed,
                                        PangolinDownloadEvent::Finished, PangolinDownloadEvent::Installed})
            sources[i](e);
        Tick();
        EXPECT_EQ(TakeLines(), (Lines{"info: 下载中，点击下载区域暂停", "info: 下载暂停，点击下载区域继续",
                                      "error: 下载失败，点击下载区域重新下载", "info: 下载完成，点击下载区域重新下载",
                                      "info: 安装完成，点击下载区域打开"}));
    }
}

// A click on the bar under the video neither uses up the advertisement nor runs a callback, so
// both videos still count as loaded.
TEST_F(PangolinUtilsTest, AVideoBarClickIsOnlyLogged) {
    pu()->LoadExpressRewardAd();
    pu()->LoadExpressFullScreenVideoAd();
    Tick();
    TakeLines();
    PangolinSdk::LatestRewardVideo()->RaiseVideoBarClick();
    PangolinSdk::LatestFullScreenVideo()->RaiseVideoBarClick();
    Tick();
    EXPECT_EQ(TakeLines(), (Lines{"info: rewardVideoAd bar click", "info: fullScreenVideoAd bar click"}));
    EXPECT_TRUE(pu()->IsExpressRewardAdLoaded());
    EXPECT_TRUE(pu()->IsExpressFullScreenVideoLoaded());
}

TEST_F(PangolinUtilsTest, NoGameFrameRunsBehindAVideo) {
    int granted = 0;
    LoadScene("S", [&] {
        // The recorder writes an entry to the journal for each Update, which makes it visible
        // whether game frames run.
        GameObject::Create("Frames")->AddComponent<TestSupport::Recorder>("frames");
        GameObject::Create("Rewardee")->AddComponent<Rewardee>()->tally = &granted;
    });
    auto* rewardee = GameObject::Find("Rewardee")->GetComponent<Rewardee>();
    pu()->LoadExpressRewardAd();
    Tick();
    // Drops the entries of the frames before the show, so the journal can be checked for silence
    // while the video plays.
    TakeJournal();
    const int64_t frame = Time::frameCount;

    pu()->ShowExpressRewardAd(AdCallback::Of(rewardee, &Rewardee::Grant));
    Tick(30);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(Time::frameCount, frame);
    EXPECT_EQ(granted, 0);
    Tick();
    // The 31 ticks together gave a single Update, in the last of them. The same frame granted the
    // reward.
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{"frames.Update"});
    EXPECT_EQ(granted, 1);
}

TEST_F(PangolinUtilsTest, ACallbackWhoseReceiverIsGoneIsDroppedAndTheNextVideoIsStillRequested) {
    int granted = 0;
    LoadScene("S", [&] { GameObject::Create("Rewardee")->AddComponent<Rewardee>()->tally = &granted; });
    auto* rewardee = GameObject::Find("Rewardee")->GetComponent<Rewardee>();
    // Bound while the receiver still exists. The callback is later passed to the show unchanged,
    // after its receiver has been destroyed.
    const AdCallback callback = AdCallback::Of(rewardee, &Rewardee::Grant);
    pu()->LoadExpressFullScreenVideoAd();
    GameObject::Destroy(rewardee->gameObject());
    Tick();  // the video arrives, the receiver is destroyed at the frame's end

    pu()->ShowExpressFullScreenVideoAd(callback);
    PlayThrough();
    EXPECT_EQ(granted, 0);
    // One request for the first video and one after its close: dropping the callback does not stop
    // the adapter from loading the next video.
    EXPECT_EQ(RequestsOf(PangolinAdFormat::FullScreenVideo), 2u);
}

TEST_F(PangolinUtilsTest, AFailingCallbackIsLoggedAndTheNextVideoIsStillRequested) {
    pu()->LoadExpressFullScreenVideoAd();
    Tick();
    // The exception is thrown inside the adapter's close handling. It must not leave the handler,
    // or the request for the next video would be lost.
    pu()->ShowExpressFullScreenVideoAd(AdCallback::Free([] { throw std::runtime_error("menu gone"); }));
    TakeLines();
    PlayThrough();
    const Lines lines = TakeLines();
    // Show, complete and close come first, then the error with the exception's text. The close
    // line stands before it because it is logged before the callback runs.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "info: fullScreenVideoAd close");
    EXPECT_EQ(lines[3].rfind("error: ", 0), 0u);
    EXPECT_NE(lines[3].find("menu gone"), std::string::npos) << lines[3];
    EXPECT_EQ(RequestsOf(PangolinAdFormat::FullScreenVideo), 2u);
}

TEST(PangolinUtilsThreads, GetInstanceFromSeveralThreadsYieldsOneAdapter) {
    TestSupport::FreshProcess();
    std::vector<PangolinUtils*> seen(8, nullptr);
    // Holds the threads back until all have been started, so that their first calls fall as close
    // together as possible.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            while (!go.load()) std::this_thread::yield();
            seen[i] = PangolinUtils::GetInstance();
        });
    go.store(true);
    for (auto& t : threads) t.join();
    // A set drops equal pointers, so a size of 1 means that all eight threads got the same
    // adapter.
    EXPECT_EQ(std::set<PangolinUtils*>(seen.begin(), seen.end()).size(), 1u);
    EXPECT_EQ(seen[0], PangolinUtils::GetInstance());
    // The instance that won the race must also have read its settings, not merely exist.
    EXPECT_EQ(seen[0]->PANGOLIN_ANDROID_REWARD, "900000002");
    TestSupport::FreshProcess();
    Log::SetEcho(true);
}
