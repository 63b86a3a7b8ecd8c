#include "platform/services/admob_mobile_ads.h"

#include <gtest/gtest.h>

#include "platform/services/admob_ad_request.h"
#include "platform/services/admob_sdk_journal.h"
#include "support/game_reset.h"

using namespace Platform::Services;

class AdMobMobileAdsTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::FreshProcess(); }
    void TearDown() override { TestSupport::FreshProcess(); }
};

TEST_F(AdMobMobileAdsTest, DeviceScaleIsReadUnlessTheDeviceCannotBeAsked) {
    EXPECT_FLOAT_EQ(AdMobMobileAds::GetDeviceScale(), 2.75f);
    AdMobMobileAds::SetDeviceScale(3.0f);
    EXPECT_FLOAT_EQ(AdMobMobileAds::GetDeviceScale(), 3.0f);

    AdMobMobileAds::SetDeviceScaleFailure("display metrics unavailable");
    try {
        AdMobMobileAds::GetDeviceScale();
        // Reached only when nothing was thrown; without it the test would pass silently in that
        // case.
        ADD_FAILURE() << "no failure";
    } catch (const AdMobSdkError& e) {
        EXPECT_STREQ(e.what(), "display metrics unavailable");
    }
    AdMobMobileAds::SetDeviceScaleFailure("");
    AdMobMobileAds::SetDeviceScale(0.0f);  // a scale nobody can divide by
    EXPECT_THROW(AdMobMobileAds::GetDeviceScale(), AdMobSdkError);
    // DeviceScale() hands back the stored value unchecked, whereas GetDeviceScale() throws for the
    // same zero.
    EXPECT_FLOAT_EQ(AdMobMobileAds::DeviceScale(), 0.0f);
}

TEST_F(AdMobMobileAdsTest, StartUpAndRequestsAreJournaled) {
    AdMobMobileAds::SetPauseWhileFullScreen(true);
    AdMobMobileAds::Initialize("app-1");
    // A second start is not ignored: the count rises to 2 and the later id replaces the first.
    AdMobMobileAds::Initialize("app-2");
    EXPECT_TRUE(AdMobMobileAds::PauseWhileFullScreen());
    EXPECT_EQ(AdMobMobileAds::InitializedAppId(), "app-2");
    EXPECT_EQ(AdMobMobileAds::InitializeCount(), 2);
    // The whole journal is compared, so an extra or reordered entry fails. The getters called
    // above must leave none.
    EXPECT_EQ(AdMobSdkJournal::Take(), (std::vector<std::string>{"MobileAds SetPauseWhileFullScreen true",
                                                                 "MobileAds Initialize app-1",
                                                                 "MobileAds Initialize app-2"}));

    const AdMobAdRequest plain = AdMobAdRequest::Builder().Build();
    const AdMobAdRequest dressed = AdMobAdRequest::Builder().AddKeyword("quiz").AddExtra("k", "v").Build();
    EXPECT_TRUE(plain.IsPlain());
    EXPECT_FALSE(dressed.IsPlain());
    // Numbers follow the order of building, starting at 1 after the reset. The description marks
    // that keywords or extras exist without giving their values.
    EXPECT_EQ(plain.Describe(), "request#1");
    EXPECT_EQ(dressed.Describe(), "request#2 +keywords +extras");
}
