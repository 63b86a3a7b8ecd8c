#include "app/front_end/overlay/overlay_fit_check.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/front_end/overlay/ad_overlay.h"
#include "localization/i18n.h"
#include "platform/device_language.h"
#include "platform/services/ad_screen.h"
#include "platform/services/ad_simulation.h"
#include "platform/services/admob_banner_view.h"

namespace App {
namespace {

using Platform::Services::AdScreen;
using Platform::Services::AdSimulation;
using Platform::Services::FullScreenKind;

std::string Pixels(float v) { return std::to_string(static_cast<int>(std::lround(v))); }
std::string Css(float pixels) {
    const long tenths = std::lround(pixels / OverlayFitCheck::kCssPixel * 10.0f);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

struct Case {
    const char* name;
    std::optional<AdSimulation::FullScreenShow> show;
    std::optional<AdScreen::Banner> banner;
};

void InspectCase(const Case& c, const std::string& language, std::vector<Tools::ContentProblem>& problems) {
    const AdOverlay::Layout l = AdOverlay::Measure(OverlayFitCheck::kWidth, OverlayFitCheck::kHeight, c.show, c.banner);
    const std::string file = "advertisement overlay";
    const std::string where = std::string(c.name) + " (" + language + "): ";
    const auto control = [&](const char* part, const Platform::Rect& r) {
        if (r.width + 0.5f < OverlayFitCheck::kLeastHitSide || r.height + 0.5f < OverlayFitCheck::kLeastHitSide)
            problems.push_back({file, where + part,
                                "the control catches presses over " + Pixels(r.width) + " x " + Pixels(r.height) + " px (" +
                                    Css(r.width) + " x " + Css(r.height) + " CSS px at 360 px wide), less than 44 x 44 CSS px"});
    };
    if (l.fullScreen) control("close", l.close);
    if (l.skippable) control("skip", l.skip);
    if (l.banner) control("banner", l.strip);  // it takes a press, as the network's banner opens its page
    for (const AdOverlay::Label& label : AdOverlay::Labels(l, OverlayFitCheck::kWidth, OverlayFitCheck::kHeight))
        if (label.pixels + 0.5f < OverlayFitCheck::kLeastTextSize)
            problems.push_back({file, where + label.part,
                                "the label's text is " + Pixels(label.pixels) + " px (" + Css(label.pixels) +
                                    " CSS px at 360 px wide), less than 12 CSS px"});
}

}  // namespace

void OverlayFitCheck::Inspect(std::vector<Tools::ContentProblem>& problems) {
    constexpr double kLength = 30.0;
    // The shorter of the two networks' banners on this phone: AdMob's anchored banner for its width in
    // density-independent pixels (Pangolin's is 80 high).
    const float bannerHeight =
        static_cast<float>(Platform::Services::AdMobAdSize::AnchoredAdaptive(static_cast<int>(kWidth / kCssPixel)).height) * kCssPixel;
    const Case cases[] = {
        {"rewarded video", AdSimulation::FullScreenShow{FullScreenKind::Rewarded, 0.0, kLength}, std::nullopt},
        {"interstitial past half its length", AdSimulation::FullScreenShow{FullScreenKind::Interstitial, kLength * 0.6, kLength},
         std::nullopt},
        {"banner", std::nullopt, AdScreen::Banner{static_cast<float>(kWidth), bannerHeight}},
    };
    const std::string player = Platform::DeviceLanguage::Get();
    for (const char* language : {"English", "ChineseSimplified"}) {
        Platform::DeviceLanguage::Set(language);
        I18N::ResetForTests();  // the table of that language is loaded on the next request
        for (const Case& c : cases) InspectCase(c, language, problems);
    }
    Platform::DeviceLanguage::Set(player);
    I18N::ResetForTests();
}

}  // namespace App
