#include "render/glyph_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/font.h"
#include "platform/log.h"

namespace Render {

GlyphAtlas::GlyphAtlas(int width, int height, int largestSide)
    : w(std::max(width, 16)), h(std::max(height, 16)), largest(std::max({largestSide, w, h})),
      coverage(static_cast<size_t>(w) * static_cast<size_t>(h), 0) {}

void GlyphAtlas::Dirty(int first, int end) {
    if (dirtyFirst == dirtyEnd) {
        dirtyFirst = first;
        dirtyEnd = end;
    } else {
        dirtyFirst = std::min(dirtyFirst, first);
        dirtyEnd = std::max(dirtyEnd, end);
    }
    ++gen;
}

void GlyphAtlas::Restart() {
    std::fill(coverage.begin(), coverage.end(), 0);
    glyphs.clear();
    shelfX = shelfY = 1;
    shelfHeight = 0;
    ++lay;
    Dirty(0, h);
}

bool GlyphAtlas::Grow() {
    if (w >= largest && h >= largest) return false;
    // The shorter side doubles (the height first): shelves keep their places, the coordinates found
    // so far shrink by the same factor.
    if (h <= w && h < largest) {
        coverage.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 2, 0);
        h *= 2;
        for (auto& [key, g] : glyphs) {
            g.top *= 0.5f;
            g.bottom *= 0.5f;
        }
    } else {
        std::vector<uint8_t> wider(static_cast<size_t>(w) * 2 * static_cast<size_t>(h), 0);
        for (int row = 0; row < h; ++row)
            std::copy_n(coverage.begin() + static_cast<ptrdiff_t>(row) * w, w, wider.begin() + static_cast<ptrdiff_t>(row) * w * 2);
        coverage.swap(wider);
        w *= 2;
        for (auto& [key, g] : glyphs) {
            g.left *= 0.5f;
            g.right *= 0.5f;
        }
    }
    ++lay;
    Dirty(0, h);
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Find(const Platform::Font& f, char32_t codepoint, float pixelSize) {
    if (font != &f) {
        if (font) Restart();
        font = &f;
    }
    const uint64_t key = (static_cast<uint64_t>(codepoint) << 16) | static_cast<uint64_t>(std::clamp(pixelSize, 1.0f, 65535.0f));
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;

    // Drawn blank: said once for each size, so that a text the font cannot draw is not missed.
    if (!f.HasGlyph(codepoint)) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codepoint));
        Platform::Log::Info("glyph atlas: " + f.name() + " has no glyph for " + code + "; drawn blank");
    }
    const Platform::Rect box = f.GlyphBox(codepoint);
    Platform::GlyphBitmap bitmap;
    if (box.width > 0.0f && box.height > 0.0f) bitmap = f.Rasterize(codepoint, pixelSize);
    Glyph g;
    while (bitmap.width > 0 && bitmap.height > 0 && (bitmap.width + 2 >= w || bitmap.height + 2 >= h))
        if (!Grow()) break;
    if (bitmap.width > 0 && bitmap.height > 0 && bitmap.width + 2 < w && bitmap.height + 2 < h) {
        for (;;) {
            if (shelfX + bitmap.width + 1 > w) {  // next shelf
                shelfY += shelfHeight + 1;
                shelfX = 1;
                shelfHeight = 0;
            }
            if (shelfY + bitmap.height + 1 <= h) break;
            if (!Grow()) {  // full at the largest size: start over (glyphs found before are gone)
                Restart();
                break;
            }
        }
        for (int row = 0; row < bitmap.height; ++row)
            std::copy_n(bitmap.coverage.begin() + static_cast<ptrdiff_t>(row) * bitmap.width, bitmap.width,
                        coverage.begin() + static_cast<ptrdiff_t>(shelfY + row) * w + shelfX);
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        const float x = static_cast<float>(shelfX - bitmap.xOffset), y = static_cast<float>(shelfY - bitmap.yOffset);
        g.blank = false;
        g.left = (x + box.xMin() * pixelSize) / fw;
        g.right = (x + box.xMax() * pixelSize) / fw;
        g.top = (y - box.yMax() * pixelSize) / fh;
        g.bottom = (y - box.yMin() * pixelSize) / fh;
        Dirty(shelfY, shelfY + bitmap.height);
        shelfX += bitmap.width + 1;
        shelfHeight = std::max(shelfHeight, bitmap.height);
    }
    return glyphs.emplace(key, g).first->second;
}

}  // namespace Render
