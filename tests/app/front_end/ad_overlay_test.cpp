// The advertisement overlay of the drawing front-ends, on the real hub in both network modes: what it
// shows as a full-screen advertisement runs, how the viewer's close and skip end it, that no pointer
// event it takes reaches the game, and the banner strip while a level shows its banner.
#include "app/front_end/overlay/ad_overlay.h"

#include <algorithm>

#include "ads/ad_manager.h"
#include "app/automation/driver.h"
#include "app/front_end/front_end_pointer.h"
#include "localization/i18n.h"
#include "platform/device_language.h"
#include "render/draw_list.h"
#include "platform/game_object.h"
#include "platform/scene_manager.h"
#include "platform/services/ad_screen.h"
#include "platform/services/ad_simulation.h"
#include "scenes/scenes.h"
#include "support/ads_fixture.h"

using App::AdOverlay;
using App::Json;
using Platform::Services::AdScreen;
using Platform::Services::AdSimulation;
using Script::AD::AdManager;

namespace {

constexpr const char* kRewardLine = "driver: rewarded callback ran";
constexpr const char* kInterstitialLine = "driver: interstitial callback ran";
constexpr const char* kLevel1 = "Canvas/slidePage/content/World0/Image/Levels/Level1";

class AdOverlayTest : public TestSupport::AdsTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        AdSimulation::latency = 0.5;
        AdSimulation::length = 3.0;
        AdManager::isGoogleVersion = GetParam();
        Scenes::RegisterAll();
        Platform::Engine::Boot("MainMenu");
        Send(R"({"cmd":"prefs","set":{"level1":1}})");
        Send(R"({"cmd":"tick","frames":60})");  // the hub's advertisements are loaded
        Send(R"({"cmd":"logs"})");
    }
    Json Send(const std::string& line) { return Json::parse(driver.HandleLine(line)); }
    void Show(const char* kind) {
        ASSERT_EQ(Send(std::string(R"({"cmd":"ads","show":")") + kind + "\"}")["ok"], true);
        ASSERT_TRUE(AdSimulation::Showing());
    }
    void Wait(double seconds) { Send(R"({"cmd":"wait","seconds":)" + std::to_string(seconds) + "}"); }
    std::vector<std::string> LogTexts() {
        std::vector<std::string> out;
        const Json answer = Send(R"({"cmd":"logs"})");
        for (const Json& l : answer["logs"]) out.push_back(l["text"].get<std::string>());
        return out;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    bool Logged(const std::string& text) { return Has(LogTexts(), text); }
    static AdOverlay::Layout Layout() { return AdOverlay::Measure(Platform::Screen::width, Platform::Screen::height); }
    static glm::vec2 Centre(const Platform::Rect& r) { return r.center(); }
    glm::vec2 Level1() {
        const Json r = Send(std::string(R"({"cmd":"find","path":")") + kLevel1 + "\"}")["screenRect"];
        return {r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2};
    }
    // A press and a release at one point, a frame apart, as a player's tap.
    void Tap(App::FrontEndPointer& pointer, glm::vec2 at) {
        pointer.Press(at);
        pointer.BeforeFrame();
        Send(R"({"cmd":"tick"})");
        pointer.Release(at);
        for (int i = 0; i < 3; ++i) {
            pointer.BeforeFrame();
            Send(R"({"cmd":"tick"})");
        }
    }

    App::Driver driver;
};

}  // namespace

TEST_P(AdOverlayTest, TheCardCountsDownAndAnInterstitialBecomesSkippableAtHalfItsLength) {
    EXPECT_FALSE(Layout().fullScreen);
    Show("rewarded");
    auto l = Layout();
    EXPECT_TRUE(l.fullScreen);
    EXPECT_TRUE(l.rewarded);
    EXPECT_EQ(l.secondsLeft, 3);
    EXPECT_TRUE(l.card.Contains({540.0f, 960.0f}));
    EXPECT_FALSE(l.skippable);
    Wait(1.2);
    EXPECT_EQ(Layout().secondsLeft, 2);
    Wait(2.0);
    EXPECT_FALSE(Layout().fullScreen);
    EXPECT_TRUE(Logged(kRewardLine));  // left to run out, it was watched

    Send(R"({"cmd":"tick","frames":60})");  // the next interstitial is loaded
    Show("interstitial");
    Wait(1.4);
    EXPECT_FALSE(Layout().skippable);
    EXPECT_FALSE(AdSimulation::EndEarly(Platform::Services::AdViewer::Skip));
    Wait(0.1);
    EXPECT_TRUE(Layout().skippable);
}

// The overlay's labels, as one string of code points per label, from a frame's draw list.
static std::vector<std::u32string> OverlayLabels() {
    Render::DrawList list;
    list.width = Platform::Screen::width;
    list.height = Platform::Screen::height;
    AdOverlay().Append(list);
    std::vector<std::u32string> labels;
    for (const Render::UIItem& item : list.ui)
        if (item.kind == Render::UIItem::Kind::Glyphs && item.path == "overlay") {
            std::u32string text;
            for (char32_t c : item.codepoints) text.push_back(c ? c : U' ');
            labels.push_back(text);
        }
    return labels;
}

TEST_P(AdOverlayTest, ItsTextsComeFromTheStringTablesInThePlayersLanguage) {
    const struct {
        const char* language;
        std::vector<std::u32string> interstitial, banner;
    } cases[] = {
        {"English", {U"Advertisement", U"2", U"The game goes on after the advertisement", U"Skip"}, {U"Ad", U"Sample banner advertisement"}},
        {"zh_CN", {U"广告", U"2", U"广告结束后游戏继续", U"跳过"}, {U"广告", U"横幅广告示例"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Platform::DeviceLanguage::Set(c.language);
        I18N::ResetForTests();
        Send(R"({"cmd":"tick","frames":60})");
        Show("interstitial");
        Wait(1.6);
        EXPECT_EQ(OverlayLabels(), c.interstitial);
        Wait(3.0);
        Send(R"({"cmd":"tick","frames":3})");
        Send(R"({"cmd":"load","scene":"StartSpace","level":1,"world":0})");
        Send(R"({"cmd":"tick","frames":60})");  // the level's banner
        ASSERT_TRUE(Layout().banner);
        EXPECT_EQ(OverlayLabels(), c.banner);
        // A full-screen advertisement hides the banner.
        Show("interstitial");
        EXPECT_FALSE(Layout().banner);
        Wait(4.0);
        Send(R"({"cmd":"load","scene":"MainMenu"})");
    }
    Platform::DeviceLanguage::ResetForTests();
    I18N::ResetForTests();
}

TEST_P(AdOverlayTest, TheViewersButtonsEndTheAdvertisementOnRelease) {
    struct Case {
        const char* kind;
        double after;          // seconds into the advertisement
        bool onSkip;           // the skip button, else the close button
        glm::vec2 releaseOff;  // where the release lands, from the button's centre
        bool ends;
        const char* line;      // the callback's line once it has ended (none: no reward)
    };
    const Case cases[] = {
        {"rewarded", 0.2, false, {0, 0}, true, nullptr},          // closed early: no reward
        {"rewarded", 0.2, false, {0, -400}, false, kRewardLine},  // released off the button: watched on
        {"interstitial", 0.2, false, {0, 0}, true, kInterstitialLine},
        {"interstitial", 1.6, true, {0, 0}, true, kInterstitialLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.onSkip ? " skip" : " close"));
        Send(R"({"cmd":"tick","frames":60})");
        Send(R"({"cmd":"logs"})");
        Show(c.kind);
        Wait(c.after);
        App::FrontEndPointer pointer;
        const auto l = Layout();
        const glm::vec2 at = Centre(c.onSkip ? l.skip : l.close);
        pointer.Press(at);
        pointer.Move(at + c.releaseOff);
        pointer.Release(at + c.releaseOff);
        Send(R"({"cmd":"tick"})");
        EXPECT_EQ(!AdSimulation::Showing(), c.ends);
        if (!c.ends) Wait(3.0);  // let it run out
        Send(R"({"cmd":"tick","frames":3})");
        const auto lines = LogTexts();
        if (c.line) {
            EXPECT_TRUE(Has(lines, c.line));
        } else {
            EXPECT_FALSE(Has(lines, kRewardLine)) << "a closed rewarded video gave its reward";
        }
    }
}

TEST_P(AdOverlayTest, NoPointerEventTheOverlayTookReachesTheGame) {
    const glm::vec2 level = Level1();
    // A tap over a level button while the advertisement shows.
    Show("rewarded");
    App::FrontEndPointer pointer;
    Tap(pointer, level);
    // A press while it shows, released after it has ended.
    pointer.Press(level);
    Wait(4.0);
    ASSERT_FALSE(AdSimulation::Showing());
    pointer.BeforeFrame();
    Send(R"({"cmd":"tick"})");
    pointer.Release(level);
    for (int i = 0; i < 3; ++i) {
        pointer.BeforeFrame();
        Send(R"({"cmd":"tick","frames":2})");
    }
    Send(R"({"cmd":"tick","frames":30})");
    EXPECT_EQ(Platform::SceneManager::ActiveSceneName(), "MainMenu");

    // A press the game holds when an advertisement starts ends without a click.
    Send(R"({"cmd":"tick","frames":60})");
    pointer.Press(level);
    pointer.BeforeFrame();
    Send(R"({"cmd":"tick"})");
    Show("rewarded");
    pointer.Release(level);
    Wait(4.0);
    for (int i = 0; i < 3; ++i) {
        pointer.BeforeFrame();
        Send(R"({"cmd":"tick","frames":2})");
    }
    Send(R"({"cmd":"tick","frames":30})");
    EXPECT_EQ(Platform::SceneManager::ActiveSceneName(), "MainMenu");

    // Without an advertisement the same tap plays the level.
    Tap(pointer, level);
    Send(R"({"cmd":"tick","frames":30})");
    EXPECT_EQ(Platform::SceneManager::ActiveSceneName(), "StartSpace");
}

TEST_P(AdOverlayTest, TheLevelsBannerIsAStripAlongTheBottomThatTakesItsClicks) {
    EXPECT_FALSE(AdScreen::BannerOnScreen());
    Send(R"({"cmd":"load","scene":"StartSpace","level":1,"world":0})");
    Send(R"({"cmd":"tick","frames":60})");  // the banner's load
    const auto banner = AdScreen::BannerOnScreen();
    ASSERT_TRUE(banner);
    // AdMob's adaptive banner is 59 dp tall on a 392 dp screen, Pangolin's express banner 80 dp.
    EXPECT_FLOAT_EQ(banner->height, (GetParam() ? 59.0f : 80.0f) * 2.75f);
    const auto l = Layout();
    ASSERT_TRUE(l.banner);
    EXPECT_EQ(l.strip, Platform::Rect(0.0f, 0.0f, 1080.0f, banner->height));

    AdOverlay overlay;
    EXPECT_TRUE(overlay.Press({540.0f, 20.0f}));
    EXPECT_TRUE(overlay.Move({540.0f, 900.0f}));
    EXPECT_TRUE(overlay.Release({540.0f, 900.0f}));
    EXPECT_FALSE(overlay.Press({540.0f, 960.0f}));

    Send(R"({"cmd":"load","scene":"MainMenu"})");
    Send(R"({"cmd":"tick","frames":2})");
    EXPECT_FALSE(AdScreen::BannerOnScreen());
}

INSTANTIATE_TEST_SUITE_P(BothNetworks, AdOverlayTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AdMob" : "Pangolin"; });
