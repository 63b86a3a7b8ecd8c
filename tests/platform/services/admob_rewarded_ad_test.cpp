/*
 * Follows a rewarded ad from creation through load and show, and compares the events it raises
 * with exact ordered lists. The fixture wires every event the tests care about to a probe, and its
 * loading helper builds on that to hand back an ad that is ready to show. The tests then vary the
 * simulated viewer or the state of the screen. Refused shows are reported through an event in a
 * later tick, so each check on them waits for the probe first.
 */
#include "platform/services/admob_rewarded_ad.h"

#include <gtest/gtest.h>

#include "platform/services/admob_event_probe.h"
#include "platform/services/admob_interstitial_ad.h"

using namespace Platform::Services;
using TestSupport::AdMobEventProbe;
using Names = std::vector<std::string>;

namespace {

class AdMobRewardedAdTest : public TestSupport::AdMobFullScreenAdTest {
protected:
    std::shared_ptr<AdMobRewardedAd> Make(AdMobEventProbe& probe) {
        auto ad = AdMobRewardedAd::Create("rewarded-unit");
        ad->OnAdLoaded += probe.Handler<>("OnAdLoaded");
        ad->OnAdFailedToLoad += probe.Handler<std::string>("OnAdFailedToLoad");
        ad->OnAdOpening += probe.Handler<>("OnAdOpening");
        ad->OnAdFailedToShow += probe.Handler<std::string>("OnAdFailedToShow");
        ad->OnUserEarnedReward += probe.Handler<AdMobReward>("OnUserEarnedReward");
        ad->OnAdClosed += probe.Handler<>("OnAdClosed");
        return ad;
    }
    // The probe must be fresh: the wait ends only when its whole list is the single OnAdLoaded, so
    // one earlier event would keep it from ever matching. EXPECT is used because ASSERT cannot
    // return from a function that yields a value.
    std::shared_ptr<AdMobRewardedAd> MakeLoaded(AdMobEventProbe& probe) {
        auto ad = Make(probe);
        ad->LoadAd(AdMobAdRequest::Builder().Build());
        EXPECT_TRUE(TickUntil([&] { return probe.Names() == Names{"OnAdLoaded"}; }));
        EXPECT_TRUE(ad->IsLoaded());
        return ad;
    }
};

}  // namespace

TEST_F(AdMobRewardedAdTest, EachViewerActionRaisesItsEventsInOrderInTheFirstFrameAfterTheShow) {
    const std::pair<AdViewer, Names> cases[] = {
        {AdViewer::Watch, {"OnAdOpening", "OnUserEarnedReward", "OnAdClosed"}},
        {AdViewer::Close, {"OnAdOpening", "OnAdClosed"}},
        {AdViewer::Skip, {"OnAdOpening", "OnAdClosed"}},  // a rewarded ad cannot be skipped
        {AdViewer::Fail, {"OnAdFailedToShow: Playback error"}},
    };
    for (const auto& [viewer, expected] : cases) {
        SCOPED_TRACE(std::string(AdSimulation::KindName(FullScreenKind::Rewarded)) + " viewer " +
                     std::to_string(static_cast<int>(viewer)));
        AdSimulation::viewer = viewer;
        AdMobEventProbe probe;
        // Each viewer gets a new ad and probe, since a show uses the ad up and the next case could
        // not show it again.
        auto ad = MakeLoaded(probe);
        EXPECT_EQ(ShowAndCollect(probe, [&] { ad->Show(); }), expected);
        EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
    }
}

TEST_F(AdMobRewardedAdTest, AShowThatCannotHappenFailsToShow) {
    AdMobEventProbe probe;
    auto ad = Make(probe);
    // The refusal takes nothing on screen, which is checked before any tick. Its event carries the
    // reason after the name.
    ad->Show();  // nothing loaded
    EXPECT_FALSE(AdSimulation::Showing());
    ASSERT_TRUE(TickUntil([&] { return !probe.seen.empty(); }));
    EXPECT_EQ(probe.Names(), Names{"OnAdFailedToShow: The ad is not ready"});

    // Another full-screen ad holds the screen.
    AdMobEventProbe otherProbe, loadedProbe;
    auto other = MakeLoaded(otherProbe);
    // Both ads are loaded before either is shown, so the second is ready and only the occupied
    // screen can refuse it.
    auto loaded = MakeLoaded(loadedProbe);
    // Drops the OnAdLoaded left by the load. Otherwise the wait below would end at once and the
    // comparison would see two events.
    loadedProbe.seen.clear();
    other->Show();
    loaded->Show();
    ASSERT_TRUE(TickUntil([&] { return !loadedProbe.seen.empty(); }));
    EXPECT_EQ(loadedProbe.Names(), Names{"OnAdFailedToShow: Another full-screen ad is showing"});
}
