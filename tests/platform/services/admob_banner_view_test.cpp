#include "platform/services/admob_banner_view.h"

#include <gtest/gtest.h>

#include "platform/services/admob_event_probe.h"
#include "platform/services/admob_mobile_ads.h"

using namespace Platform::Services;
using TestSupport::AdMobEventProbe;
using Names = std::vector<std::string>;

namespace {

class AdMobBannerViewTest : public TestSupport::AdMobStandInTest {
protected:
    // The handlers keep a pointer to the probe, so the probe must outlive the view; the tests
    // declare it first for that reason.
    std::shared_ptr<AdMobBannerView> Make(AdMobEventProbe& probe) {
        auto view = AdMobBannerView::Create("banner-unit", AdMobAdSize::AnchoredAdaptive(392), AdPosition::Bottom);
        view->OnAdLoaded += probe.Handler<>("OnAdLoaded");
        view->OnAdFailedToLoad += probe.Handler<std::string>("OnAdFailedToLoad");
        view->OnAdOpening += probe.Handler<>("OnAdOpening");
        view->OnAdClosed += probe.Handler<>("OnAdClosed");
        view->OnAdLeavingApplication += probe.Handler<>("OnAdLeavingApplication");
        return view;
    }
};

}  // namespace

TEST_F(AdMobBannerViewTest, AnchoredAdaptiveSizeKeepsTheWidthAndBoundsTheHeight) {
    // Heights stay between 50 and 90: width 392 gives 59, while 300 and 0 land on the lower bound
    // and 1000 on the upper.
    const struct {
        int width;
        AdMobAdSize size;
    } cases[] = {{392, {392, 59}}, {300, {300, 50}}, {1000, {1000, 90}}, {0, {0, 50}}};
    for (const auto& c : cases) EXPECT_EQ(AdMobAdSize::AnchoredAdaptive(c.width), c.size) << c.width;

    AdMobEventProbe probe;
    auto view = Make(probe);
    EXPECT_FLOAT_EQ(view->GetWidthInPixels(), 1078.0f);  // 392 dp at 2.75
    EXPECT_FLOAT_EQ(view->GetHeightInPixels(), 162.25f);
    // The scale is read at each call, so an existing view follows the change: 392 x 2 = 784.
    AdMobMobileAds::SetDeviceScale(2.0f);
    EXPECT_FLOAT_EQ(view->GetWidthInPixels(), 784.0f);
}

TEST_F(AdMobBannerViewTest, ALoadAnswersAfterTheLatencyInTheNextFrame) {
    // 0.5 s of latency at 60 frames a second completes in frame 30; its event is handled in frame 31.
    const std::pair<AdFill, Names> cases[] = {{AdFill::Always, {"OnAdLoaded"}},
                                              {AdFill::Never, {"OnAdFailedToLoad: No fill"}}};
    for (const auto& [fill, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(fill));
        // Restarts the frame count, so frame 31 holds for the second case too. It must come before
        // the fill is set, since it also resets the ad simulation.
        TestSupport::FreshProcess();
        AdSimulation::fill = fill;
        AdMobEventProbe probe;
        auto view = Make(probe);
        view->LoadAd(AdMobAdRequest::Builder().Build());
        Tick(30);
        EXPECT_TRUE(probe.seen.empty());
        Tick();
        EXPECT_EQ(probe.Names(), expected);
        ASSERT_EQ(probe.seen.size(), 1u);
        EXPECT_EQ(probe.seen[0].frame, 31);
    }
}

TEST_F(AdMobBannerViewTest, ATapOpensLeavesAndClosesAndADestroyedViewRaisesNothing) {
    AdMobEventProbe probe;
    auto view = Make(probe);
    view->SimulateTap();
    Tick(2);
    EXPECT_EQ(probe.Names(), (Names{"OnAdOpening", "OnAdLeavingApplication", "OnAdClosed"}));

    probe.seen.clear();
    view->LoadAd(AdMobAdRequest::Builder().Build());
    view->SimulateTap();
    // No tick has run since the load and the tap, so both are still pending here. The 60 ticks
    // that follow are twice the load's latency.
    view->Destroy();
    Tick(60);
    EXPECT_TRUE(probe.seen.empty());
}
