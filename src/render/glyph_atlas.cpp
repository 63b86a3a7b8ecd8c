#include "render/glyph_atlas.h"

#include <algorithm>
#include <cmath>

#include "platform/font.h"

namespace Render {

GlyphAtlas::GlyphAtlas(int width, int height)
    : w(std::max(width, 16)), h(std::max(height, 16)), coverage(static_cast<size_t>(w) * static_cast<size_t>(h), 0) {}

void GlyphAtlas::Restart() {
    std::fill(coverage.begin(), coverage.end(), 0);
    glyphs.clear();
    shelfX = shelfY = 1;
    shelfHeight = 0;
    ++gen;
}

const GlyphAtlas::Glyph& GlyphAtlas::Find(const Platform::Font& f, char32_t codepoint, float pixelSize) {
    if (font != &f) {
        Restart();
        font = &f;
    }
    const uint64_t key = (static_cast<uint64_t>(codepoint) << 16) | static_cast<uint64_t>(std::clamp(pixelSize, 1.0f, 65535.0f));
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;

    const Platform::Rect box = f.GlyphBox(codepoint);
    Platform::GlyphBitmap bitmap;
    if (box.width > 0.0f && box.height > 0.0f) bitmap = f.Rasterize(codepoint, pixelSize);
    Glyph g;
    if (bitmap.width > 0 && bitmap.height > 0 && bitmap.width + 2 < w && bitmap.height + 2 < h) {
        if (shelfX + bitmap.width + 1 > w) {  // next shelf
            shelfY += shelfHeight + 1;
            shelfX = 1;
            shelfHeight = 0;
        }
        if (shelfY + bitmap.height + 1 > h) {  // full: start over (glyphs found before are gone)
            Restart();
            font = &f;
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
        shelfX += bitmap.width + 1;
        shelfHeight = std::max(shelfHeight, bitmap.height);
        ++gen;
    }
    return glyphs.emplace(key, g).first->second;
}

}  // namespace Render
