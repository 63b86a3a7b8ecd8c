/*
 * Checks simulated native ads from two sides: what an ad holds and which view objects it accepts,
 * and how a loader comes to serve one. The first two tests create ads directly, so they need no
 * frames to run. The last goes through builder, subscriptions and LoadAd, then ticks until the
 * probe has heard an answer. Handlers are attached before the load so that no answer can be
 * missed, and the latency and fill that decide it are static settings on AdSimulation.
 */
#include "platform/services/admob_native_ad.h"

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/services/admob_event_probe.h"
#include "platform/services/admob_native_ad_loader.h"

using namespace Platform::Services;
using Platform::GameObject;
using TestSupport::AdMobEventProbe;
using Names = std::vector<std::string>;

namespace {

class AdMobNativeAdTest : public TestSupport::AdMobStandInTest {};

}  // namespace

TEST_F(AdMobNativeAdTest, TheServedAdCarriesEveryAssetAViewDisplays) {
    auto ad = UnifiedNativeAd::Create();
    ASSERT_EQ(ad->GetImageTextures().size(), 1u);
    const auto& image = *ad->GetImageTextures()[0];
    EXPECT_GT(image.width, 0);
    // Four values per pixel: a 10 by 5 image must hold exactly 200, so both a short and an
    // oversized buffer fail.
    EXPECT_EQ(image.pixels.size(), static_cast<size_t>(image.width * image.height * 4));
    ASSERT_TRUE(ad->GetAdChoicesLogoTexture());
    EXPECT_EQ(ad->GetAdChoicesLogoTexture()->pixels.size(),
              static_cast<size_t>(ad->GetAdChoicesLogoTexture()->width * ad->GetAdChoicesLogoTexture()->height * 4));
    for (const std::string* text : {&ad->GetHeadlineText(), &ad->GetBodyText(), &ad->GetCallToActionText(),
                                    &ad->GetAdvertiserText()})
        EXPECT_FALSE(text->empty());

    // A cleared advertiser has to come through as empty text. Were the sample text put back in its
    // place, the ad could not stand for one that names no advertiser.
    NativeAdContent content = NativeAdContent::Sample();
    content.advertiser.clear();
    EXPECT_TRUE(UnifiedNativeAd::Create(content)->GetAdvertiserText().empty());
}

TEST_F(AdMobNativeAdTest, RegistrationsAnswerWhetherTheSdkTookTheObject) {
    LoadScene("S", [] {});
    GameObject* picture = GameObject::Create("RawImage_DaTu");
    GameObject* headline = GameObject::Create("Text_TiMu");
    GameObject* body = GameObject::Create("Text_NeiRong");

    auto ad = UnifiedNativeAd::Create();
    // The refusal is set for one registration only and before any is tried, so the others show
    // that it does not spread.
    ad->FailRegistration(NativeAdRegistration::HeadlineText);
    // Images answer with the number taken, here 1 of 1, while the single-object registrations
    // answer with a bool.
    EXPECT_EQ(ad->RegisterImages({picture}), 1);
    EXPECT_FALSE(ad->RegisterHeadlineText(headline));
    EXPECT_TRUE(ad->RegisterBodyText(body));
    EXPECT_TRUE(ad->RegisterCallToAction(body));
    EXPECT_TRUE(ad->RegisterAdChoicesLogo(picture));
    EXPECT_TRUE(ad->RegisterAdvertiserText(body));
    EXPECT_FALSE(ad->RegisterBodyText(nullptr));
    EXPECT_EQ(ad->RegisteredImages(), std::vector<GameObject*>{picture});
    // A refused object is not recorded, so the ad reports null for the headline although one was
    // offered.
    EXPECT_EQ(ad->Registered(NativeAdRegistration::HeadlineText), nullptr);
    EXPECT_EQ(ad->Registered(NativeAdRegistration::BodyText), body);

    // The same body and picture were accepted above, so the refusals that follow can only come
    // from the destruction.
    ad->Destroy();
    EXPECT_TRUE(ad->destroyed());
    EXPECT_FALSE(ad->RegisterBodyText(body));
    EXPECT_EQ(ad->RegisterImages({picture}), 0);

    const std::pair<NativeAdRegistration, const char*> names[] = {
        {NativeAdRegistration::Images, "RegisterImages"},
        {NativeAdRegistration::HeadlineText, "RegisterHeadlineText"},
        {NativeAdRegistration::BodyText, "RegisterBodyText"},
        {NativeAdRegistration::CallToAction, "RegisterCallToAction"},
        {NativeAdRegistration::AdChoicesLogo, "RegisterAdChoicesLogo"},
        {NativeAdRegistration::AdvertiserText, "RegisterAdvertiserText"},
    };
    for (const auto& [registration, name] : names) EXPECT_EQ(RegistrationName(registration), name);
}

TEST_F(AdMobNativeAdTest, TheLoaderServesAFreshAdOnlyForTheUnifiedFormat) {
    AdSimulation::latency = 0.0;
    const struct {
        bool unified;
        AdFill fill;
        const char* expected;
    } cases[] = {{true, AdFill::Always, "OnUnifiedNativeAdLoaded"},
                 {true, AdFill::Never, "OnAdFailedToLoad: No fill"},
                 {false, AdFill::Always, "OnAdFailedToLoad: No ad format requested"}};
    std::shared_ptr<UnifiedNativeAd> previous;
    // In the third case the fill is Always but no format was requested, so the missing format
    // alone makes the load fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        AdSimulation::fill = c.fill;
        AdMobNativeAdLoader::Builder builder("native-unit");
        if (c.unified) builder.ForUnifiedNativeAd();
        auto loader = builder.Build();
        AdMobEventProbe probe;
        std::shared_ptr<UnifiedNativeAd> served;
        loader->OnUnifiedNativeAdLoaded += probe.Handler<std::shared_ptr<UnifiedNativeAd>>("OnUnifiedNativeAdLoaded");
        // A second handler keeps the ad itself, because the probe's list is compared by event name
        // and text only.
        loader->OnUnifiedNativeAdLoaded += [&served](std::shared_ptr<UnifiedNativeAd> ad) { served = ad; };
        loader->OnAdFailedToLoad += probe.Handler<std::string>("OnAdFailedToLoad");
        loader->LoadAd(AdMobAdRequest::Builder().Build());
        ASSERT_TRUE(TickUntil([&] { return !probe.seen.empty(); }));
        // The extra frames give a second event time to arrive. The exact comparison below then
        // fails if a load is answered twice or with both success and failure.
        Tick(3);
        EXPECT_EQ(probe.Names(), Names{c.expected});
        EXPECT_EQ(static_cast<bool>(served), c.unified && c.fill == AdFill::Always);
        if (served) {
            EXPECT_NE(served, previous);
            previous = served;
        }
    }
}
