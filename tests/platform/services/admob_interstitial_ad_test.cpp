#include "platform/services/admob_interstitial_ad.h"

#include <gtest/gtest.h>

#include "platform/services/admob_event_probe.h"

using namespace Platform::Services;
using TestSupport::AdMobEventProbe;
using Names = std::vector<std::string>;

namespace {

class AdMobInterstitialAdTest : public TestSupport::AdMobFullScreenAdTest {
protected:
    std::shared_ptr<AdMobInterstitialAd> Make(AdMobEventProbe& probe) {
        auto ad = AdMobInterstitialAd::Create("interstitial-unit");
        ad->OnAdLoaded += probe.Handler<>("OnAdLoaded");
        ad->OnAdFailedToLoad += probe.Handler<std::string>("OnAdFailedToLoad");
        ad->OnAdOpening += probe.Handler<>("OnAdOpening");
        ad->OnAdClosed += probe.Handler<>("OnAdClosed");
        ad->OnAdLeavingApplication += probe.Handler<>("OnAdLeavingApplication");
        return ad;
    }
};

}  // namespace

TEST_F(AdMobInterstitialAdTest, EveryViewerActionOpensAndClosesInTheFirstFrameAfterTheShow) {
    // The format has no failed-to-show event: a failed playback closes too, so the game hears of the end.
    for (AdViewer viewer : {AdViewer::Watch, AdViewer::Close, AdViewer::Skip, AdViewer::Fail}) {
        SCOPED_TRACE(static_cast<int>(viewer));
        AdSimulation::viewer = viewer;
        // A new probe and ad for each viewer action, with the probe first so that it is destroyed
        // after the ad that points to it.
        AdMobEventProbe probe;
        auto ad = Make(probe);
        ad->LoadAd(AdMobAdRequest::Builder().Build());
        // Waits for the recorded event rather than for IsLoaded(), so that a late OnAdLoaded
        // cannot slip in among the events of the show.
        ASSERT_TRUE(TickUntil([&] { return probe.Names() == Names{"OnAdLoaded"}; }));
        EXPECT_EQ(ShowAndCollect(probe, [&] { ad->Show(); }), (Names{"OnAdOpening", "OnAdClosed"}));
        EXPECT_FALSE(ad->IsLoaded()) << "a shown interstitial is used up";
    }
}

TEST_F(AdMobInterstitialAdTest, AShowWithNothingLoadedIsIgnored) {
    AdMobEventProbe probe;
    auto ad = Make(probe);
    ad->Show();
    EXPECT_FALSE(AdSimulation::Showing());
    Tick(5);
    EXPECT_TRUE(probe.seen.empty());
}

TEST_F(AdMobInterstitialAdTest, ADestroyedInterstitialRaisesNothingMore) {
    AdMobEventProbe probe;
    auto ad = Make(probe);
    ad->LoadAd(AdMobAdRequest::Builder().Build());  // fills in the next frame
    ad->SimulateLeavingApplication();
    // Destroy comes before any tick, so neither the pending load nor the simulated leave may reach
    // the probe.
    ad->Destroy();
    Tick(5);
    EXPECT_TRUE(probe.seen.empty());
    EXPECT_FALSE(ad->IsLoaded());
    ad->Show();
    EXPECT_FALSE(AdSimulation::Showing());
}

TEST_F(AdMobInterstitialAdTest, AShowWhileAnotherAdHoldsTheScreenOpensAndClosesAtOnce) {
    AdMobEventProbe probe, otherProbe;
    auto other = Make(otherProbe);
    auto ad = Make(probe);
    other->LoadAd(AdMobAdRequest::Builder().Build());
    ad->LoadAd(AdMobAdRequest::Builder().Build());
    ASSERT_TRUE(TickUntil([&] { return other->IsLoaded() && ad->IsLoaded(); }));
    // Lets the queued OnAdLoaded events arrive before the list is cleared; one left over would
    // count towards the two awaited below.
    Tick(2);
    probe.seen.clear();
    other->Show();
    // The other advertisement still holds the screen. This show must nevertheless report an
    // opening and a close, so a game waiting for the end is not left hanging.
    ad->Show();
    ASSERT_TRUE(TickUntil([&] { return probe.seen.size() >= 2; }));
    EXPECT_EQ(probe.Names(), (Names{"OnAdOpening", "OnAdClosed"}));
}
