#pragma once
// An alpha atlas of glyphs rasterised by Font::Rasterize, packed in shelves as text asks for them. Each
// glyph is kept per pixel size (the draw list rounds sizes to a few steps). When the atlas is full it
// starts over empty; the generation tells a back end that its copy must be uploaded again.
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
    explicit GlyphAtlas(int width = 2048, int height = 2048);

    struct Glyph {
        bool blank = true;  // no ink (a space): nothing to draw
        // Atlas texture coordinates (0..1, v down) of the glyph box's edges, so that a text quad's uv
        // over its glyph box ((0, 0) bottom left) maps to lerp(left, right, u), lerp(bottom, top, v).
        float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
        glm::vec2 Map(glm::vec2 boxUv) const {
            return {left + (right - left) * boxUv.x, bottom + (top - bottom) * boxUv.y};
        }
    };

    // The glyph of `codepoint` at `pixelSize` pixels per em, rasterised on first use.
    const Glyph& Find(const Platform::Font& font, char32_t codepoint, float pixelSize);

    int width() const { return w; }
    int height() const { return h; }
    const std::vector<uint8_t>& pixels() const { return coverage; }  // rows from the top
    int generation() const { return gen; }

private:
    void Restart();

    int w, h;
    std::vector<uint8_t> coverage;
    int gen = 0;
    int shelfX = 1, shelfY = 1, shelfHeight = 0;
    const Platform::Font* font = nullptr;
    std::unordered_map<uint64_t, Glyph> glyphs;
};

}  // namespace Render
