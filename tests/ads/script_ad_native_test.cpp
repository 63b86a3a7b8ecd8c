// The native ad view: it hides itself without an advertisement and fills and registers its six
// children with one.
#include "ads/script_ad_native.h"

#include "platform/box_collider.h"
#include "platform/raw_image.h"
#include "platform/text.h"
#include "support/ads_fixture.h"

using namespace Platform;
using Platform::Services::NativeAdContent;
using Platform::Services::NativeAdRegistration;
using Platform::Services::UnifiedNativeAd;
using Script::AD::AdManager;
using Script::Game::UI::ScriptAdNative;

namespace {

// Fixture for a view on a panel with six named children. The labels start with a known text, so a
// label the view skipped can be told from one it filled.
class ScriptAdNativeTest : public TestSupport::AdsTest {
protected:
    // The view is added last, so its six children exist before any of its code runs. The tests
    // read the panel's state straight after this call, without a Tick, so the scene load must
    // include the view's first frame.
    void Build() {
        LoadScene("Level", [this] {
            panel = GameObject::Create("panelNativeAd");
            for (const char* name : {"RawImage_DaTu", "RawImage_JIanTou"})
                GameObject::Create(name, panel)->AddComponent<RawImage>();
            for (const char* name : {"Text_TiMu", "Text_NeiRong", "Text_Button", "Text_WangZhi"})
                GameObject::Create(name, panel)->AddComponent<Text>()->SetText("unchanged");
            view = panel->AddComponent<ScriptAdNative>();
        });
    }
    // The lookups are not checked for null, so the child must exist and carry a Text.
    std::string TextOf(const char* child) const {
        return panel->transform()->Find(child)->gameObject()->GetComponent<Text>()->text();
    }
    // Build adds no colliders, so one found here was added while the view filled and registered
    // its children.
    bool HasCollider(const char* child) const {
        return panel->transform()->Find(child)->gameObject()->GetComponent<BoxCollider>() != nullptr;
    }

    // Set inside the scene callback, so both stay null until a test has loaded its scene.
    GameObject* panel = nullptr;
    ScriptAdNative* view = nullptr;
};

}  // namespace

TEST_F(ScriptAdNativeTest, InPangolinModeThePanelHidesAsItIsBuiltAndStaysHidden) {
    Build();
    EXPECT_FALSE(panel->activeSelf());
    Tick(30);
    EXPECT_FALSE(panel->activeSelf());
}

// A panel shown in the middle of a frame is drawn at that frame's end, before its first frame step: the
// view must hide itself as it is shown, or its empty box shows for a frame.
TEST_F(ScriptAdNativeTest, AViewShownWithoutAnAdvertisementIsHiddenBeforeTheFrameIsDrawn) {
    struct Opener : Component {
        GameObject* target = nullptr;
        int frames = 0;
        void Update() override {
            if (++frames == 4) target->SetActive(true);  // the load's frame, then three more
        }
    };
    for (const bool google : {false, true}) {  // Pangolin, and AdMob with nothing loaded
        SCOPED_TRACE(google ? "AdMob" : "Pangolin");
        AdManager::isGoogleVersion = google;
        GameObject* wait = nullptr;
        LoadScene("Level", [&] {
            auto* opener = GameObject::Create("opener")->AddComponent<Opener>();
            wait = GameObject::Create("panelWait");
            panel = GameObject::Create("NativeAd", wait);
            view = panel->AddComponent<ScriptAdNative>();
            wait->SetActive(false);
            opener->target = wait;
        });
        Tick(2);
        EXPECT_TRUE(panel->activeSelf()) << "not yet shown, not yet asked";
        Tick(1);  // the frame that shows the wait panel
        EXPECT_TRUE(wait->activeSelf());
        EXPECT_FALSE(panel->activeInHierarchy());
        Tick(5);
        EXPECT_FALSE(panel->activeInHierarchy());
    }
}

TEST_F(ScriptAdNativeTest, WithAHeldAdvertisementTheViewIsFilledThroughTheFacade) {
    // Must be set before the view asks its question; the test above shows that the panel hides in
    // the default mode.
    AdManager::isGoogleVersion = true;
    AdManager::GetInstance()->IsNativeAdLoaded();  // starts the native load
    // The load has to finish before Build, because the view asks in its first frame and would hide
    // the panel if nothing were held yet.
    Tick(12);
    Build();
    ASSERT_TRUE(panel->activeSelf());
    const auto sample = NativeAdContent::Sample();
    EXPECT_EQ(TextOf("Text_TiMu"), sample.headline);
    EXPECT_EQ(TextOf("Text_NeiRong"), sample.body);
    EXPECT_EQ(TextOf("Text_Button"), sample.callToAction);
    EXPECT_NE(panel->transform()->Find("RawImage_DaTu")->gameObject()->GetComponent<RawImage>()->texture, nullptr);
    for (const char* child : {"RawImage_DaTu", "Text_TiMu", "Text_NeiRong", "Text_Button", "RawImage_JIanTou"})
        EXPECT_TRUE(HasCollider(child)) << child;
}

TEST_F(ScriptAdNativeTest, NoneHidesThePanelAndTouchesNoChild) {
    Build();
    // Build left the panel hidden, so it is shown again; otherwise the check after the null call
    // would pass without that call doing anything.
    panel->SetActive(true);
    view->BuildAdMobNativeAd(nullptr);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(TextOf("Text_TiMu"), "unchanged");
    EXPECT_FALSE(HasCollider("Text_TiMu"));
}

TEST_F(ScriptAdNativeTest, NoAdvertiserLeavesItsLabelAloneAndAFailedRegistrationOnlyLogs) {
    Build();
    auto content = NativeAdContent::Sample();
    content.advertiser.clear();
    auto ad = UnifiedNativeAd::Create(content);
    // The failure is planted before the view registers anything and hits the headline slot alone.
    ad->FailRegistration(NativeAdRegistration::HeadlineText);
    // Discards what was logged so far, so the comparison below sees only lines from
    // BuildAdMobNativeAd.
    Logs();
    view->BuildAdMobNativeAd(ad);
    // Build hid the panel, so the call itself must have switched it on.
    EXPECT_TRUE(panel->activeSelf());
    // Exactly one line: the failed headline is reported, while the missing advertiser is skipped
    // silently.
    EXPECT_EQ(Logs(), std::vector<std::string>{"AdMob高级原生广告RegisterHeadlineText注册失败"});
    EXPECT_EQ(TextOf("Text_TiMu"), content.headline);  // filled all the same
    EXPECT_EQ(TextOf("Text_NeiRong"), content.body);
    // Registration carries on with the other children after the headline has failed.
    EXPECT_EQ(ad->Registered(NativeAdRegistration::CallToAction), panel->transform()->Find("Text_Button")->gameObject());
    EXPECT_NE(ad->Registered(NativeAdRegistration::AdChoicesLogo), nullptr);
    EXPECT_EQ(TextOf("Text_WangZhi"), "unchanged");
    EXPECT_EQ(ad->Registered(NativeAdRegistration::AdvertiserText), nullptr);
    EXPECT_FALSE(HasCollider("Text_WangZhi"));
}

// The facade is asked at most once in the view's life, when it is first shown: shown again, it asks no
// more; and every deactivation lets go of the native advertisement.
TEST_F(ScriptAdNativeTest, TheViewAsksOnceAndEveryDeactivationDestroysTheNativeAdvertisement) {
    Build();
    EXPECT_FALSE(panel->activeSelf());  // Pangolin answered false
    AdManager::isGoogleVersion = true;
    AdManager::GetInstance()->IsNativeAdLoaded();
    Tick(12);
    ASSERT_TRUE(AdManager::GetInstance()->IsNativeAdLoaded());
    panel->SetActive(true);
    Tick(3);
    EXPECT_EQ(TextOf("Text_TiMu"), "unchanged") << "asked a second time";

    std::shared_ptr<UnifiedNativeAd> held;
    AdManager::GetInstance()->GetNativeAd(Script::AD::NativeAdCallback::Free(
        [&](std::shared_ptr<UnifiedNativeAd> ad) { held = std::move(ad); }));
    ASSERT_TRUE(held);
    Services::AdMobSdkJournal::Take();
    panel->SetActive(false);
    EXPECT_TRUE(held->destroyed());
    const auto journal = Services::AdMobSdkJournal::Take();
    ASSERT_FALSE(journal.empty());
    EXPECT_NE(journal.back().find("NativeAdLoader"), std::string::npos) << "a new native load starts";
}
