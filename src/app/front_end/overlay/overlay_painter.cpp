#include "app/front_end/overlay/overlay_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/font.h"
#include "platform/text.h"
#include "render/draw_list_builder.h"

namespace App {
namespace {

using Platform::Color;
using Platform::Rect;
using Render::UIItem;
using Render::UIVertex2D;

void Triangle(UIItem& item, glm::vec2 a, glm::vec2 b, glm::vec2 c, Color color) {
    item.vertices.push_back({a, {0, 0}, color});
    item.vertices.push_back({b, {0, 0}, color});
    item.vertices.push_back({c, {0, 0}, color});
}

void Quad(UIItem& item, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, Color color) {
    Triangle(item, a, b, c, color);
    Triangle(item, c, d, a, color);
}

}  // namespace

OverlayPainter::OverlayPainter(Render::DrawList& list)
    : list(list), screen(0.0f, 0.0f, static_cast<float>(list.width), static_cast<float>(list.height)) {}

UIItem& OverlayPainter::Solids() {
    // Consecutive shapes share one item, so the overlay costs the back end a few draws, not one per shape.
    if (list.ui.empty() || list.ui.back().kind != UIItem::Kind::Solid || list.ui.back().path != "overlay") {
        UIItem item;
        item.kind = UIItem::Kind::Solid;
        item.clip = screen;
        item.path = "overlay";
        list.ui.push_back(std::move(item));
    }
    return list.ui.back();
}

void OverlayPainter::Rectangle(const Rect& r, Color color) {
    Quad(Solids(), {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}, {r.xMin(), r.yMin()}, color);
}

void OverlayPainter::RoundedRectangle(const Rect& r, float radius, Color color) {
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2.0f);
    if (radius < 1.0f) return Rectangle(r, color);
    // A cross of two rectangles, then a fan in each corner.
    Rectangle(Rect::MinMax(r.xMin() + radius, r.yMin(), r.xMax() - radius, r.yMax()), color);
    Rectangle(Rect::MinMax(r.xMin(), r.yMin() + radius, r.xMin() + radius, r.yMax() - radius), color);
    Rectangle(Rect::MinMax(r.xMax() - radius, r.yMin() + radius, r.xMax(), r.yMax() - radius), color);
    const glm::vec2 centres[4] = {{r.xMax() - radius, r.yMax() - radius},
                                  {r.xMin() + radius, r.yMax() - radius},
                                  {r.xMin() + radius, r.yMin() + radius},
                                  {r.xMax() - radius, r.yMin() + radius}};
    constexpr int kSteps = 8;
    constexpr float kQuarter = 1.5707963f;
    UIItem& item = Solids();
    for (int corner = 0; corner < 4; ++corner) {
        const float start = kQuarter * static_cast<float>(corner);
        for (int i = 0; i < kSteps; ++i) {
            const float a0 = start + kQuarter * static_cast<float>(i) / kSteps;
            const float a1 = start + kQuarter * static_cast<float>(i + 1) / kSteps;
            const glm::vec2 c = centres[corner];
            Triangle(item, c, c + radius * glm::vec2(std::cos(a0), std::sin(a0)),
                     c + radius * glm::vec2(std::cos(a1), std::sin(a1)), color);
        }
    }
}

void OverlayPainter::Bar(glm::vec2 a, glm::vec2 b, float thickness, Color color) {
    const glm::vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length <= 0.0f) return;
    const glm::vec2 n = glm::vec2(-d.y, d.x) * (thickness / 2.0f / length);
    Quad(Solids(), a + n, b + n, b - n, a - n, color);
}

std::u32string OverlayPainter::CodePoints(std::string_view utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int more = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        char32_t cp = more == 0 ? lead : more == 1 ? (lead & 0x1F) : more == 2 ? (lead & 0x0F) : (lead & 0x07);
        bool ok = more >= 0;
        for (int k = 1; ok && k <= more; ++k) {
            const size_t at = i + static_cast<size_t>(k);
            ok = at < utf8.size() && (static_cast<unsigned char>(utf8[at]) >> 6) == 2;
            if (ok) cp = (cp << 6) | (static_cast<unsigned char>(utf8[at]) & 0x3F);
        }
        out.push_back(ok ? cp : U'\uFFFD');
        i += ok ? static_cast<size_t>(more) + 1 : 1;
    }
    return out;
}

float OverlayPainter::LabelWidth(std::u32string_view text, float pixels) {
    const Platform::Font* font = Platform::Font::Default();
    float pen = 0.0f;
    char32_t previous = 0;
    for (char32_t cp : text) {
        if (font) {
            if (previous) pen += font->Kerning(previous, cp) * pixels;
            pen += font->Advance(cp) * pixels;
        } else {
            pen += Platform::Text::FixedAdvance(cp) * pixels;
        }
        previous = cp;
    }
    return pen;
}

void OverlayPainter::Label(std::u32string_view text, glm::vec2 centre, float pixels, Color color) {
    const Platform::Font* font = Platform::Font::Default();
    const float ascent = (font ? font->ascent() : Platform::Text::kFixedAscent) * pixels;
    const float descent = (font ? font->descent() : Platform::Text::kFixedDescent) * pixels;
    const float baseline = centre.y - (ascent + descent) / 2.0f;
    float pen = centre.x - LabelWidth(text, pixels) / 2.0f;

    UIItem item;
    item.kind = UIItem::Kind::Glyphs;
    item.clip = screen;
    item.path = "overlay";
    item.pixelSize = Render::DrawListBuilder::GlyphPixelSize(pixels);
    char32_t previous = 0;
    for (char32_t cp : text) {
        Rect box(0.0f, descent, 0.0f, ascent - descent);
        float advance = 0.0f;
        if (font) {
            if (previous) pen += font->Kerning(previous, cp) * pixels;
            advance = font->Advance(cp) * pixels;
            const Rect ink = font->GlyphBox(cp);
            if (ink.width > 0.0f && ink.height > 0.0f)
                box = Rect(ink.x * pixels, ink.y * pixels, ink.width * pixels, ink.height * pixels);
        } else {
            advance = Platform::Text::FixedAdvance(cp) * pixels;
            box.width = advance;
        }
        previous = cp;
        // Corners top left, top right, bottom right, bottom left; the glyph's picture has (0, 0) at its
        // bottom left, as the labels' streams give it.
        const float x0 = pen + box.x, x1 = x0 + box.width, y0 = baseline + box.y, y1 = y0 + box.height;
        const UIVertex2D v0{{x0, y1}, {0, 1}, color}, v1{{x1, y1}, {1, 1}, color};
        const UIVertex2D v2{{x1, y0}, {1, 0}, color}, v3{{x0, y0}, {0, 0}, color};
        item.vertices.insert(item.vertices.end(), {v0, v1, v2, v2, v3, v0});
        item.codepoints.push_back(cp == U' ' ? 0 : cp);
        pen += advance;
    }
    if (!item.codepoints.empty()) list.ui.push_back(std::move(item));
}

}  // namespace App
