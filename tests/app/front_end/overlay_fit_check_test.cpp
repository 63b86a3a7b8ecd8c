// The advertisement overlay on a phone: every part a player can press is large enough for a thumb and
// every label large enough to read, on phones of several shapes and ratios, in both languages and with
// either metric; `quizrun lint` names an overlay label that a long table text shrinks, in its language.
#include "app/front_end/overlay/overlay_fit_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "app/front_end/overlay/ad_overlay.h"
#include "localization/i18n.h"
#include "platform/device_language.h"
#include "platform/font.h"
#include "platform/resources.h"
#include "platform/services/ad_screen.h"
#include "platform/services/ad_simulation.h"
#include "platform/temp_dir.h"

using App::AdOverlay;
using App::OverlayFitCheck;
using Platform::Services::AdScreen;
using Platform::Services::AdSimulation;
using Platform::Services::FullScreenKind;

namespace {

class OverlayFitCheckTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Resources::SetRoot(QUIZRUN_SOURCE_ASSETS); }
    void TearDown() override {
        Platform::Font::ResetForTests();
        Platform::DeviceLanguage::ResetForTests();
        I18N::ResetForTests();
        Platform::Resources::SetRoot(previousRoot);
    }
    static void UseLanguage(const char* language) {
        Platform::DeviceLanguage::Set(language);
        I18N::ResetForTests();
    }

    const std::string previousRoot = Platform::Resources::Root();
};

// The metrics a test can measure with: the fixed one, and the game's font where it is installed.
std::vector<bool> Metrics() {
    std::vector<bool> metrics{false};
    if (Platform::Font::UseInstalled()) metrics.push_back(true);
    Platform::Font::ResetForTests();
    return metrics;
}

}  // namespace

// Each part and label of each advertisement, measured on its own phone (not only the lint's), in CSS
// pixels: a part made smaller than a thumb or a label smaller than 12 CSS px fails here by name.
TEST_F(OverlayFitCheckTest, EveryPartAndLabelFitsAThumbAndAnEyeOnPhonesOfSeveralShapes) {
    const struct Phone {
        const char* name;
        int cssWidth, cssHeight;
        float ratio;
    } phones[] = {{"360x640 at 3", 360, 640, 3.0f}, {"360x640 at 2", 360, 640, 2.0f}, {"412x732 at 2.625", 412, 732, 2.625f}};
    const struct Show {
        const char* name;
        std::optional<AdSimulation::FullScreenShow> show;
        std::vector<const char*> parts, labels;
    } shows[] = {
        {"rewarded video", AdSimulation::FullScreenShow{FullScreenKind::Rewarded, 1.0, 3.0}, {"close"}, {"title", "seconds left", "hint"}},
        {"interstitial before half", AdSimulation::FullScreenShow{FullScreenKind::Interstitial, 1.0, 3.0}, {"close"},
         {"title", "seconds left", "hint"}},
        {"interstitial past half", AdSimulation::FullScreenShow{FullScreenKind::Interstitial, 2.0, 3.0}, {"close", "skip"},
         {"title", "seconds left", "hint", "skip"}},
        {"banner", std::nullopt, {"banner"}, {"badge", "banner line"}},
    };
    for (const bool font : Metrics()) {
        if (font) {
            ASSERT_TRUE(Platform::Font::UseInstalled());
        }
        for (const char* language : {"English", "ChineseSimplified"}) {
            UseLanguage(language);
            for (const Phone& phone : phones)
                for (const Show& s : shows) {
                    SCOPED_TRACE(std::string(font ? "the game's font" : "the fixed metric") + ", " + language + ", " + phone.name +
                                 ", " + s.name);
                    const int width = static_cast<int>(phone.cssWidth * phone.ratio);
                    const int height = static_cast<int>(phone.cssHeight * phone.ratio);
                    // AdMob's anchored banner on that phone, the shorter of the two networks'.
                    const std::optional<AdScreen::Banner> banner =
                        s.show ? std::nullopt
                               : std::optional(AdScreen::Banner{static_cast<float>(width), 54.0f * phone.ratio});
                    const AdOverlay::Layout l = AdOverlay::Measure(width, height, s.show, banner);
                    std::vector<std::pair<std::string, Platform::Rect>> parts;
                    if (l.fullScreen) parts.emplace_back("close", l.close);
                    if (l.skippable) parts.emplace_back("skip", l.skip);
                    if (l.banner) parts.emplace_back("banner", l.strip);
                    ASSERT_EQ(parts.size(), s.parts.size());
                    for (size_t i = 0; i < parts.size(); ++i) {
                        EXPECT_EQ(parts[i].first, s.parts[i]);
                        EXPECT_GE(parts[i].second.width / phone.ratio, 44.0f - 0.2f) << parts[i].first;
                        EXPECT_GE(parts[i].second.height / phone.ratio, 44.0f - 0.2f) << parts[i].first;
                    }
                    const std::vector<AdOverlay::Label> labels = AdOverlay::Labels(l, width, height);
                    ASSERT_EQ(labels.size(), s.labels.size());
                    for (size_t i = 0; i < labels.size(); ++i) {
                        EXPECT_STREQ(labels[i].part, s.labels[i]);
                        EXPECT_FALSE(labels[i].text.empty()) << labels[i].part;
                        EXPECT_GE(labels[i].pixels / phone.ratio, 12.0f - 0.2f) << labels[i].part;
                    }
                }
        }
        Platform::Font::ResetForTests();
    }
    // The same verdict from the lint's own check, which puts the player's language back.
    for (const bool font : Metrics()) {
        if (font) {
            ASSERT_TRUE(Platform::Font::UseInstalled());
        }
        UseLanguage("English");
        std::vector<Tools::ContentProblem> problems;
        OverlayFitCheck::Inspect(problems);
        EXPECT_TRUE(problems.empty()) << problems.front().entry << ": " << problems.front().reason;
        EXPECT_EQ(I18N::GetInst()->language(), "English");
        Platform::Font::ResetForTests();
    }
}

// A table whose texts shrink the overlay's labels: the check names each offender by advertisement,
// language and label, and the lint command prints it, counts it and fails.
TEST_F(OverlayFitCheckTest, LintNamesAnOverlayLabelThatALongTextShrinks) {
    namespace fs = std::filesystem;
    TempDir copy;
    fs::copy(QUIZRUN_SOURCE_ASSETS, copy.path, fs::copy_options::recursive);
    const auto replace = [&](const char* table, const std::string& from, const std::string& to) {
        const fs::path file = copy / (std::string("Localization/") + table + ".txt");
        std::string text = ReadFile(file);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        WriteFile(file, text.replace(at, from.size(), to));
    };
    replace("English", "ad.skip=Skip\n", "ad.skip=Skip this advertisement\n");
    replace("ChineseSimplified", "ad.rewarded.hint=看完视频即可获得奖励\n",
            "ad.rewarded.hint=看完这段视频即可获得奖励，中途关闭则没有任何奖励，请耐心等待到最后一秒钟\n");
    const std::vector<std::string> offenders{"interstitial past half its length (English): skip",
                                             "rewarded video (ChineseSimplified): hint"};

    Platform::Resources::SetRoot(copy.path.string());
    std::vector<Tools::ContentProblem> problems;
    OverlayFitCheck::Inspect(problems);
    std::vector<std::string> named;
    for (const auto& p : problems) {
        EXPECT_EQ(p.file, "advertisement overlay");
        EXPECT_NE(p.reason.find("the label's text is "), std::string::npos) << p.reason;
        EXPECT_NE(p.reason.find(" CSS px at 360 px wide), less than 12 CSS px"), std::string::npos) << p.reason;
        named.push_back(p.entry);
    }
    EXPECT_EQ(named, offenders);

    const std::string command = std::string(QUIZRUN_BINARY) + " lint --assets '" + copy.path.string() + "' --guide '" +
                                QUIZRUN_CONTENT_GUIDE + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 4096> buffer{};
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
    EXPECT_EQ(WEXITSTATUS(::pclose(pipe)), 1) << out;
    for (const std::string& offender : offenders)
        EXPECT_NE(out.find("advertisement overlay: " + offender + ": the label's text is "), std::string::npos) << offender << "\n" << out;
    EXPECT_NE(out.find(": 2 problems ("), std::string::npos) << out;
}
