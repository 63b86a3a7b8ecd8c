// The stand-ins' records of what the game asked keep only their latest entries, so that a long session
// holds its memory flat (every level requests a banner; every video is requested and shown).
#include "platform/services/record_limit.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/services/admob_sdk_journal.h"
#include "platform/services/android_bridge.h"
#include "platform/services/pangolin_express_ad.h"
#include "platform/services/pangolin_native_ad_manager.h"
#include "platform/services/pangolin_sdk.h"

using namespace Platform::Services;

namespace {

class RecordLimitTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        PangolinSdk::ResetForTests();
        AdMobSdkJournal::ResetForTests();
        AndroidBridge::ResetForTests();
        // The manager's Android-side object was registered with the side just forgotten: make it anew.
        PangolinNativeAdManager::ResetForTests();
    }
    static constexpr int kMany = 2500;
};

TEST_F(RecordLimitTest, EveryRecordKeepsItsLatestThousandEntries) {
    for (int i = 0; i < kMany; ++i) {
        PangolinAdSlot slot;
        slot.slotId = "slot" + std::to_string(i);
        PangolinSdk::NoteRequest(PangolinAdFormat::RewardVideo, slot);
        PangolinSdk::NoteShow(PangolinAdFormat::RewardVideo, i);
        PangolinNativeAdManager::Get()->DestroyExpressAd(AndroidObject{i + 1});
        AdMobSdkJournal::Record("RewardedAd#" + std::to_string(i) + " Show");
    }
    const int first = kMany - static_cast<int>(kRecordLimit);
    ASSERT_EQ(PangolinSdk::Requests().size(), kRecordLimit);
    EXPECT_EQ(PangolinSdk::Requests().front().slot.slotId, "slot" + std::to_string(first));
    EXPECT_EQ(PangolinSdk::Requests().back().slot.slotId, "slot" + std::to_string(kMany - 1));
    ASSERT_EQ(PangolinSdk::Shows().size(), kRecordLimit);
    EXPECT_EQ(PangolinSdk::Shows().front().videoId, first);
    ASSERT_EQ(PangolinNativeAdManager::Get()->Destroyed().size(), kRecordLimit);
    EXPECT_EQ(PangolinNativeAdManager::Get()->Destroyed().front().id, first + 1);
    const auto lines = AdMobSdkJournal::Take();
    ASSERT_EQ(lines.size(), kRecordLimit);
    EXPECT_EQ(lines.front(), "RewardedAd#" + std::to_string(first) + " Show");
    EXPECT_EQ(lines.back(), "RewardedAd#" + std::to_string(kMany - 1) + " Show");
}

// An express ad's Android-side object goes with the ad: one banner per level leaves nothing behind.
TEST_F(RecordLimitTest, TheAndroidSideForgetsAnExpressAdOnceItIsGone) {
    AndroidObject handle;
    {
        const PangolinExpressAdPtr ad = PangolinExpressAd::Create();
        handle = ad->AndroidHandle();
        EXPECT_EQ(AndroidBridge::Describe(handle), "Pangolin express ad");
        EXPECT_EQ(PangolinExpressAd::FromHandle(handle), ad);
    }
    EXPECT_EQ(AndroidBridge::Describe(handle), "");
    EXPECT_EQ(PangolinExpressAd::FromHandle(handle), nullptr);
    // The objects the Android side starts with stay.
    EXPECT_FALSE(AndroidBridge::Describe(PangolinNativeAdManager::Get()->AndroidHandle()).empty());
}

}  // namespace
