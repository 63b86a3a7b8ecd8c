// The ad facade: one instance, and every call forwarded to the network the switch picks.
#include "ads/ad_manager.h"

#include <thread>
#include <vector>

#include "support/ads_fixture.h"
#include "support/game_reset.h"

using namespace Platform::Services;
using Script::AD::AdManager;
using Script::AD::AdMobUtils;
using Script::AD::PangolinUtils;

namespace {

class AdManagerTest : public TestSupport::AdsTest {};

// Deriving from Trackable is what lets a callback be bound to this object with Of. The counter
// shows whether a callback ran at all, so a count of 0 proves that no answer came, not even one
// without an advertisement.
struct Flag : Platform::Trackable {
    int calls = 0;
    void Hit() { ++calls; }
    void Native(std::shared_ptr<UnifiedNativeAd>) { ++calls; }
};

}  // namespace

// This test uses no fixture, so it resets the process state itself, before the threads start and
// again at the end. The first reset matters most: the race exists just while no instance has been
// created yet.
TEST(AdManagerThreads, ConcurrentFirstCallsYieldOneFacadeAndOneAdapterEach) {
    TestSupport::FreshProcess();
    // Both vectors get their full size before the threads start. Each thread writes its own
    // element, so the writes need no lock and no reallocation can move them.
    std::vector<AdManager*> facades(8);
    std::vector<PangolinUtils*> adapters(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            facades[i] = AdManager::GetInstance();
            adapters[i] = PangolinUtils::GetInstance();
        });
    for (auto& t : threads) t.join();
    for (int i = 1; i < 8; ++i) {
        EXPECT_EQ(facades[i], facades[0]);
        EXPECT_EQ(adapters[i], adapters[0]);
    }
    TestSupport::FreshProcess();
}

TEST_F(AdManagerTest, PangolinModeQueriesOnlyReadAndHasNoNativeAdvertisement) {
    AdManager* ads = AdManager::GetInstance();
    EXPECT_FALSE(ads->IsRewardAdLoaded());
    EXPECT_FALSE(ads->IsInterstitialLoaded());
    EXPECT_TRUE(PangolinSdk::Requests().empty());  // the queries start no load

    Flag flag;
    ads->LoadNativeAd();
    EXPECT_FALSE(ads->IsNativeAdLoaded());
    ads->GetNativeAd(Script::AD::NativeAdCallback::Of(&flag, &Flag::Native));
    ads->DestroyNativeAd();
    EXPECT_EQ(flag.calls, 0);
    EXPECT_TRUE(PangolinSdk::Requests().empty());
    EXPECT_TRUE(AdMobSdkJournal::Take().empty());  // AdMob is never reached

    ads->LoadRewardAd();
    ads->LoadInterstitial();
    Tick(12);
    EXPECT_TRUE(ads->IsRewardAdLoaded());
    EXPECT_TRUE(ads->IsInterstitialLoaded());
}

TEST_F(AdManagerTest, AdMobModeFirstRewardQueryAnswersFalseAndStartsALoad) {
    AdManager::isGoogleVersion = true;
    AdManager* ads = AdManager::GetInstance();
    // Empties the journal, so the search below sees just the calls that the query itself makes.
    AdMobSdkJournal::Take();
    EXPECT_FALSE(ads->IsRewardAdLoaded());
    bool requested = false;
    // The search goes by fragments instead of whole lines, so object numbers, request numbers and
    // ids do not matter here.
    for (const auto& call : AdMobSdkJournal::Take())
        if (call.find("RewardedAd") != std::string::npos && call.find("Load") != std::string::npos) requested = true;
    EXPECT_TRUE(requested);
    Tick(12);
    EXPECT_TRUE(ads->IsRewardAdLoaded());
    EXPECT_TRUE(PangolinSdk::Requests().empty());
}

TEST_F(AdManagerTest, AdMobModePassesTheNativeAnswerOnAndHandsTheAdvertisementOver) {
    AdManager::isGoogleVersion = true;
    AdManager* ads = AdManager::GetInstance();
    EXPECT_FALSE(ads->IsNativeAdLoaded());  // starts the native load
    Tick(12);
    ASSERT_TRUE(ads->IsNativeAdLoaded());
    // This shared pointer keeps the advertisement alive after the facade lets go of it, so its
    // destroyed state can still be read.
    std::shared_ptr<UnifiedNativeAd> received;
    struct Sink : Platform::Trackable {
        std::shared_ptr<UnifiedNativeAd>* out;
        void Take(std::shared_ptr<UnifiedNativeAd> ad) { *out = std::move(ad); }
    } sink;
    sink.out = &received;
    ads->GetNativeAd(Script::AD::NativeAdCallback::Of(&sink, &Sink::Take));
    ASSERT_NE(received, nullptr);
    ads->DestroyNativeAd();
    EXPECT_TRUE(received->destroyed());
    EXPECT_FALSE(ads->IsNativeAdLoaded());  // destroyed and requested anew
}

TEST_F(AdManagerTest, ShowBannerIgnoresThePosition) {
    for (bool admob : {false, true}) {
        AdManager::isGoogleVersion = admob;
        AdManager* ads = AdManager::GetInstance();
        ads->LoadBanner();
        Tick(12);
        // Throws away the lines of the load. Otherwise they would count as output of position 0
        // and differ from the other positions.
        Logs();
        std::vector<std::string> first;
        for (int p = 0; p <= 6; ++p) {
            AdMobSdkJournal::Take();
            ads->ShowBanner(static_cast<AdManager::BannerPosition>(p));
            Tick(12);
            auto lines = Logs();
            // Position 0 supplies the reference that positions 1 to 6 are compared with.
            if (p == 0) first = lines;
            EXPECT_EQ(lines, first) << "position " << p << (admob ? " (AdMob)" : " (Pangolin)");
        }
        // Without this check the loop would also pass if no position logged anything.
        EXPECT_FALSE(first.empty());
    }
}
