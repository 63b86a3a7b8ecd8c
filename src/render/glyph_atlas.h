#pragma once
// An alpha atlas of glyphs rasterised by Font::Rasterize, packed in shelves as text asks for them. Each
// glyph is kept per pixel size (the draw list rounds sizes to a few steps). The atlas starts small and
// doubles a side when a glyph does not fit, up to its largest size; full at that size, it starts over
// empty. A back end uploads what changed: the rows written since its last upload, or the whole when
// the size changed.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace Platform {
class Font;
}

namespace Render {

class GlyphAtlas {
public:
    explicit GlyphAtlas(int width = 256, int height = 256, int largestSide = 2048);

    struct Glyph {
        bool blank = true;  // no ink (a space): nothing to draw
        // Atlas texture coordinates (0..1, v down) of the glyph box's edges, so that a text quad's uv
        // over its glyph box ((0, 0) bottom left) maps to lerp(left, right, u), lerp(bottom, top, v).
        float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
        glm::vec2 Map(glm::vec2 boxUv) const {
            return {left + (right - left) * boxUv.x, bottom + (top - bottom) * boxUv.y};
        }
    };

    // The glyph of `codepoint` at `pixelSize` pixels per em, rasterised on first use. The reference
    // holds until the next Find; the coordinates until the atlas grows or starts over.
    const Glyph& Find(const Platform::Font& font, char32_t codepoint, float pixelSize);

    int width() const { return w; }
    int height() const { return h; }
    const std::vector<uint8_t>& pixels() const { return coverage; }  // rows from the top
    int generation() const { return gen; }  // changes with every change of the pixels or the size
    int layout() const { return lay; }      // changes when glyphs found before moved or went (growth, restart)

    // The rows written since MarkUploaded, [first, end); empty when nothing changed.
    int dirtyFirstRow() const { return dirtyFirst; }
    int dirtyEndRow() const { return dirtyEnd; }
    void MarkUploaded() { dirtyFirst = dirtyEnd = 0; }

private:
    void Restart();
    bool Grow();  // false at the largest size
    void Dirty(int first, int end);

    int w, h, largest;
    std::vector<uint8_t> coverage;
    int gen = 0, lay = 0;
    int dirtyFirst = 0, dirtyEnd = 0;
    int shelfX = 1, shelfY = 1, shelfHeight = 0;
    const Platform::Font* font = nullptr;
    std::unordered_map<uint64_t, Glyph> glyphs;
};

}  // namespace Render
