#include "app/front_end/overlay/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/front_end/overlay/overlay_painter.h"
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

constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.62f};
constexpr Color kCard{0.13f, 0.15f, 0.22f, 0.97f};
constexpr Color kCardEdge{1.0f, 1.0f, 1.0f, 0.12f};
constexpr Color kText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kSubtle{0.72f, 0.76f, 0.86f, 1.0f};
constexpr Color kTrack{1.0f, 1.0f, 1.0f, 0.15f};
constexpr Color kAccent{1.0f, 0.78f, 0.2f, 1.0f};
constexpr Color kButton{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kButtonEdge{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Color kSkip{0.28f, 0.62f, 0.98f, 1.0f};
constexpr Color kStrip{0.96f, 0.96f, 0.94f, 1.0f};
constexpr Color kStripEdge{0.78f, 0.78f, 0.76f, 1.0f};
constexpr Color kStripText{0.25f, 0.27f, 0.32f, 1.0f};

// The overlay's texts are printable ASCII, which the web build's font subset always holds.
std::u32string Digits(int n) {
    std::u32string s;
    for (char c : std::to_string(n)) s.push_back(static_cast<char32_t>(c));
    return s;
}

}  // namespace

AdOverlay::Layout AdOverlay::Measure(int width, int height) {
    Layout l;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float u = std::min(w / 1080.0f, h / 1920.0f);  // the reference phone's pixel
    if (auto show = AdSimulation::CurrentShow()) {
        l.fullScreen = true;
        l.rewarded = show->kind == FullScreenKind::Rewarded;
        const double left = std::max(0.0, show->length - show->elapsed);
        l.secondsLeft = static_cast<int>(std::ceil(left - 1e-6));
        l.progress = show->length > 0 ? static_cast<float>(std::clamp(show->elapsed / show->length, 0.0, 1.0)) : 1.0f;
        const float cw = 860.0f * u, ch = 640.0f * u;
        l.card = Rect(w / 2 - cw / 2, h / 2 - ch / 2, cw, ch);
        const float b = 120.0f * u;
        l.close = Rect(w - b - 40.0f * u, h - b - 40.0f * u, b, b);
        l.skippable = AdSimulation::Skippable(*show);
        const float sw = 360.0f * u, sh = 130.0f * u;
        l.skip = Rect(w / 2 - sw / 2, l.card.yMin() - sh - 60.0f * u, sw, sh);
    }
    if (auto banner = AdScreen::BannerOnScreen(); banner && banner->height > 0.0f) {
        l.banner = true;
        l.strip = Rect(0.0f, 0.0f, w, std::min(banner->height, h));
    }
    return l;
}

void AdOverlay::Append(Render::DrawList& list) const {
    const Layout l = Measure(list.width, list.height);
    if (!l.fullScreen && !l.banner) return;
    OverlayPainter paint(list);
    const float u = std::min(static_cast<float>(list.width) / 1080.0f, static_cast<float>(list.height) / 1920.0f);

    if (l.banner) {
        const Rect& s = l.strip;
        paint.Rectangle(s, kStrip);
        paint.Rectangle(Rect(s.x, s.yMax() - 3.0f * u, s.width, 3.0f * u), kStripEdge);
        const float badge = std::min(s.height * 0.5f, 64.0f * u);
        const Rect ad(s.x + 24.0f * u, s.center().y - badge / 2, badge * 1.5f, badge);
        paint.RoundedRectangle(ad, 8.0f * u, kAccent);
        paint.Label(U"Ad", ad.center(), badge * 0.62f, kStripText);
        paint.Label(U"Sample banner advertisement", {s.center().x + badge * 0.75f, s.center().y},
                    std::min(s.height * 0.36f, 44.0f * u), kStripText);
    }

    if (!l.fullScreen) return;
    // The game's last frame stays below, darkened: it is paused, not gone.
    paint.Rectangle(Rect(0, 0, static_cast<float>(list.width), static_cast<float>(list.height)), kDim);
    const Rect& c = l.card;
    const float r = 36.0f * u;
    paint.RoundedRectangle(Rect(c.x - 3 * u, c.y - 3 * u, c.width + 6 * u, c.height + 6 * u), r + 3 * u, kCardEdge);
    paint.RoundedRectangle(c, r, kCard);
    paint.Label(l.rewarded ? U"Rewarded video" : U"Advertisement", {c.center().x, c.yMax() - 110.0f * u}, 64.0f * u, kText);
    paint.Label(Digits(l.secondsLeft), {c.center().x, c.center().y - 10.0f * u}, 210.0f * u, kAccent);
    paint.Label(l.rewarded ? U"Watch to the end for your reward" : U"The game goes on after the advertisement",
                {c.center().x, c.yMin() + 130.0f * u}, 36.0f * u, kSubtle);
    // The time bar along the card's foot.
    const Rect track(c.x + 70.0f * u, c.yMin() + 55.0f * u, c.width - 140.0f * u, 16.0f * u);
    paint.RoundedRectangle(track, 8.0f * u, kTrack);
    if (l.progress > 0.0f)
        paint.RoundedRectangle(Rect(track.x, track.y, track.width * l.progress, track.height), 8.0f * u, kAccent);

    // Close: a ringed cross in the top right corner.
    const Rect& x = l.close;
    paint.RoundedRectangle(x, x.width / 2, kButtonEdge);
    paint.RoundedRectangle(Rect(x.x + 5 * u, x.y + 5 * u, x.width - 10 * u, x.height - 10 * u), x.width / 2 - 5 * u, kButton);
    const float arm = x.width * 0.2f;
    const glm::vec2 m = x.center();
    paint.Bar(m + glm::vec2(-arm, -arm), m + glm::vec2(arm, arm), 9.0f * u, kText);
    paint.Bar(m + glm::vec2(-arm, arm), m + glm::vec2(arm, -arm), 9.0f * u, kText);

    if (l.skippable) {
        paint.RoundedRectangle(l.skip, l.skip.height / 2, kSkip);
        paint.Label(U"Skip", l.skip.center() - glm::vec2(22.0f * u, 0.0f), 52.0f * u, kText);
        const glm::vec2 tip = l.skip.center() + glm::vec2(OverlayPainter::LabelWidth(U"Skip", 52.0f * u) / 2 + 10.0f * u, 0.0f);
        paint.Bar(tip + glm::vec2(-14.0f * u, 16.0f * u), tip, 7.0f * u, kText);
        paint.Bar(tip + glm::vec2(-14.0f * u, -16.0f * u), tip, 7.0f * u, kText);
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
