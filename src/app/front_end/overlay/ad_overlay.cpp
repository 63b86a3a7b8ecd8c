#include "app/front_end/overlay/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/front_end/overlay/overlay_painter.h"
#include "localization/i18n.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/services/ad_screen.h"
#include "platform/services/ad_simulation.h"

namespace App {
namespace {

using Platform::Color;
using Platform::Rect;
using Platform::Services::AdScreen;
using Platform::Services::AdSimulation;
using Platform::Services::AdViewer;
using Platform::Services::FullScreenKind;

// A full-screen advertisement is a surface of its own over the whole play area: nothing of the paused
// game shows through it, and its controls are drawn on it.
constexpr Color kSurface{0.06f, 0.07f, 0.11f, 1.0f};
constexpr Color kCard{0.15f, 0.17f, 0.25f, 1.0f};
constexpr Color kCardEdge{0.28f, 0.31f, 0.42f, 1.0f};
constexpr Color kText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kSubtle{0.74f, 0.78f, 0.88f, 1.0f};
constexpr Color kTrack{0.22f, 0.24f, 0.32f, 1.0f};
constexpr Color kAccent{1.0f, 0.78f, 0.2f, 1.0f};
constexpr Color kButton{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kButtonEdge{0.85f, 0.87f, 0.92f, 1.0f};
constexpr Color kSkip{0.16f, 0.45f, 0.85f, 1.0f};
constexpr Color kStrip{0.96f, 0.96f, 0.94f, 1.0f};
constexpr Color kStripEdge{0.78f, 0.78f, 0.76f, 1.0f};
constexpr Color kStripText{0.25f, 0.27f, 0.32f, 1.0f};

std::u32string Digits(int n) {
    std::u32string s;
    for (char c : std::to_string(n)) s.push_back(static_cast<char32_t>(c));
    return s;
}

// The text of `key` in the player's language (the string tables' "ad.*" keys), `fallback` when the
// table lacks it.
std::u32string Said(const char* key, const char* fallback) {
    const std::optional<std::string> text = I18N::GetInst()->GetValue(key);
    return OverlayPainter::CodePoints(text ? *text : fallback);
}

// A label's size: `pixels` per em, less where the text would be wider than `room`.
float Fitted(std::u32string_view text, float pixels, float room) {
    const float width = OverlayPainter::LabelWidth(text, pixels);
    return width > room && width > 0.0f ? pixels * room / width : pixels;
}

}  // namespace

AdOverlay::Layout AdOverlay::Measure(int width, int height) {
    return Measure(width, height, AdSimulation::CurrentShow(), AdScreen::BannerOnScreen());
}

AdOverlay::Layout AdOverlay::Measure(int width, int height, const std::optional<AdSimulation::FullScreenShow>& show,
                                     const std::optional<AdScreen::Banner>& banner) {
    Layout l;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float u = std::min(w / 1080.0f, h / 1920.0f);  // the reference phone's pixel
    if (show) {
        l.fullScreen = true;
        l.rewarded = show->kind == FullScreenKind::Rewarded;
        const double left = std::max(0.0, show->length - show->elapsed);
        l.secondsLeft = static_cast<int>(std::ceil(left - 1e-6));
        l.progress = show->length > 0 ? static_cast<float>(std::clamp(show->elapsed / show->length, 0.0, 1.0)) : 1.0f;
        const float cw = 860.0f * u, ch = 640.0f * u;
        l.card = Rect(w / 2 - cw / 2, h / 2 - ch / 2, cw, ch);
        // The close button's hit area is larger than its ring, so that a thumb finds it.
        const float b = 160.0f * u;
        l.close = Rect(w - b - 30.0f * u, h - b - 30.0f * u, b, b);
        l.skippable = AdSimulation::Skippable(*show);
        const float sw = 380.0f * u, sh = 150.0f * u;
        l.skip = Rect(w - sw - 50.0f * u, 130.0f * u, sw, sh);
    }
    // A banner is a view of the page below a full-screen advertisement, which hides it.
    if (banner && banner->height > 0.0f && !l.fullScreen) {
        l.banner = true;
        l.strip = Rect(0.0f, 0.0f, w, std::min(banner->height, h));
    }
    return l;
}

std::vector<AdOverlay::Label> AdOverlay::Labels(const Layout& l, int width, int height) {
    std::vector<Label> labels;
    const float u = std::min(static_cast<float>(width) / 1080.0f, static_cast<float>(height) / 1920.0f);
    if (l.banner) {
        const Rect& s = l.strip;
        const float badge = std::min(s.height * 0.5f, 64.0f * u);
        const std::u32string mark = Said("ad.badge", "Ad");
        const float markSize = Fitted(mark, badge * 0.62f, badge * 1.3f);
        const Rect ad(s.x + 24.0f * u, s.center().y - badge / 2,
                      std::max(badge * 1.5f, OverlayPainter::LabelWidth(mark, markSize) + badge * 0.4f), badge);
        labels.push_back({"badge", mark, ad, markSize});
        const std::u32string line = Said("ad.banner", "Sample banner advertisement");
        const float room = s.width - (ad.xMax() - s.x) - 48.0f * u;
        const Rect lineBox(ad.xMax() + 24.0f * u, s.y, room, s.height);
        labels.push_back({"banner line", line, lineBox, Fitted(line, std::min(s.height * 0.36f, 44.0f * u), room)});
    }
    if (!l.fullScreen) return labels;
    const Rect& c = l.card;
    const float room = c.width - 80.0f * u;
    const auto across = [&](float y, float tall) { return Rect(c.center().x - room / 2, y - tall / 2, room, tall); };
    const std::u32string title = l.rewarded ? Said("ad.rewarded", "Rewarded video") : Said("ad.interstitial", "Advertisement");
    labels.push_back({"title", title, across(c.yMax() - 110.0f * u, 100.0f * u), Fitted(title, 64.0f * u, room)});
    labels.push_back({"seconds left", Digits(l.secondsLeft), across(c.center().y - 10.0f * u, 240.0f * u), 210.0f * u});
    const std::u32string hint = l.rewarded ? Said("ad.rewarded.hint", "Watch to the end for your reward")
                                           : Said("ad.interstitial.hint", "The game goes on after the advertisement");
    labels.push_back({"hint", hint, across(c.yMin() + 130.0f * u, 60.0f * u), Fitted(hint, 38.0f * u, room)});
    if (l.skippable) {
        // The skip label sits left of centre, an arrow to its right.
        const std::u32string skip = Said("ad.skip", "Skip");
        const float size = Fitted(skip, 56.0f * u, l.skip.width - 130.0f * u);
        const glm::vec2 centre = l.skip.center() - glm::vec2(22.0f * u, 0.0f);
        const float half = OverlayPainter::LabelWidth(skip, size) / 2;
        labels.push_back({"skip", skip, Rect(centre.x - half, l.skip.y, 2 * half, l.skip.height), size});
    }
    return labels;
}

void AdOverlay::Append(Render::DrawList& list) const {
    const Layout l = Measure(list.width, list.height);
    if (!l.fullScreen && !l.banner) return;
    const std::vector<Label> labels = Labels(l, list.width, list.height);
    const auto label = [&](const char* part) -> const Label& {
        return *std::find_if(labels.begin(), labels.end(), [&](const Label& x) { return x.part == std::string_view(part); });
    };
    OverlayPainter paint(list);
    const auto say = [&](const Label& x, Color color) { paint.Label(x.text, x.box.center(), x.pixels, color); };
    const float w = static_cast<float>(list.width), h = static_cast<float>(list.height);
    const float u = std::min(w / 1080.0f, h / 1920.0f);

    if (l.banner) {
        const Rect& s = l.strip;
        paint.Rectangle(s, kStrip);
        paint.Rectangle(Rect(s.x, s.yMax() - 3.0f * u, s.width, 3.0f * u), kStripEdge);
        const Label& mark = label("badge");
        paint.RoundedRectangle(mark.box, 8.0f * u, kAccent);
        say(mark, kStripText);
        say(label("banner line"), kStripText);
    }

    if (!l.fullScreen) return;
    paint.Rectangle(Rect(0, 0, w, h), kSurface);
    const Rect& c = l.card;
    const float r = 36.0f * u;
    paint.RoundedRectangle(Rect(c.x - 4 * u, c.y - 4 * u, c.width + 8 * u, c.height + 8 * u), r + 4 * u, kCardEdge);
    paint.RoundedRectangle(c, r, kCard);
    say(label("title"), kText);
    say(label("seconds left"), kAccent);
    say(label("hint"), kSubtle);
    // The time bar along the card's foot.
    const Rect track(c.x + 70.0f * u, c.yMin() + 55.0f * u, c.width - 140.0f * u, 16.0f * u);
    paint.RoundedRectangle(track, 8.0f * u, kTrack);
    if (l.progress > 0.0f)
        paint.RoundedRectangle(Rect(track.x, track.y, track.width * l.progress, track.height), 8.0f * u, kAccent);

    // Close: a ringed cross, centred in its hit area in the top right corner.
    const glm::vec2 m = l.close.center();
    const float ring = 120.0f * u;
    const Rect x(m.x - ring / 2, m.y - ring / 2, ring, ring);
    paint.RoundedRectangle(x, x.width / 2, kButtonEdge);
    paint.RoundedRectangle(Rect(x.x + 5 * u, x.y + 5 * u, x.width - 10 * u, x.height - 10 * u), x.width / 2 - 5 * u, kButton);
    const float arm = x.width * 0.2f;
    paint.Bar(m + glm::vec2(-arm, -arm), m + glm::vec2(arm, arm), 9.0f * u, kText);
    paint.Bar(m + glm::vec2(-arm, arm), m + glm::vec2(arm, -arm), 9.0f * u, kText);

    if (l.skippable) {
        paint.RoundedRectangle(l.skip, l.skip.height / 2, kSkip);
        const Label& skip = label("skip");
        say(skip, kText);
        const glm::vec2 tip(skip.box.xMax() + 34.0f * u, l.skip.center().y);
        paint.Bar(tip + glm::vec2(-16.0f * u, 18.0f * u), tip, 8.0f * u, kText);
        paint.Bar(tip + glm::vec2(-16.0f * u, -18.0f * u), tip, 8.0f * u, kText);
    }
}

AdOverlay::Part AdOverlay::PartAt(const Layout& l, glm::vec2 at) {
    if (l.fullScreen) {
        if (l.close.Contains(at)) return Part::Close;
        if (l.skippable && l.skip.Contains(at)) return Part::Skip;
        return Part::Background;
    }
    if (l.banner && l.strip.Contains(at)) return Part::Banner;
    return Part::None;
}

bool AdOverlay::Press(glm::vec2 at) {
    const Part part = PartAt(Measure(Platform::Screen::width, Platform::Screen::height), at);
    if (part == Part::None) return false;
    captured = true;
    pressed = part;
    return true;
}

bool AdOverlay::Move(glm::vec2) { return captured || Blocking(); }

bool AdOverlay::Release(glm::vec2 at) {
    if (!captured) return Blocking();
    captured = false;
    const Part was = std::exchange(pressed, Part::None);
    const Part now = PartAt(Measure(Platform::Screen::width, Platform::Screen::height), at);
    if (was != now) return true;
    if (now == Part::Close && AdSimulation::EndEarly(AdViewer::Close))
        Platform::Log::Info("advertisement: closed by the viewer");
    if (now == Part::Skip && AdSimulation::EndEarly(AdViewer::Skip))
        Platform::Log::Info("advertisement: skipped by the viewer");
    return true;
}

bool AdOverlay::Blocking() { return AdSimulation::Showing().has_value(); }

}  // namespace App
