#pragma once
// The interface of a draw list as one vertex stream: every widget clipped to its rectangle on the CPU
// (what a scissor would let through, so that clips do not split draws), its pictures read from the
// picture atlas and its text from the glyph atlas at once, split into batches only where a widget
// needs another texture of its own (a widget's held texture, a picture the atlas cannot take).
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "render/draw_list.h"
#include "render/glyph_atlas.h"

namespace Platform {
class Font;
}

namespace Render {

class WidgetBatch {
public:
    // position 2, uv 2, colour 4, mode 1 (0: colour times the picture texture, 1: the glyph atlas's coverage)
    static constexpr int kFloatsPerVertex = 9;

    // Where a widget's picture comes from: texture 0 is the picture atlas, with the picture's place in it.
    struct Source {
        unsigned texture = 0;
        glm::vec2 uvMin{0.0f}, uvMax{1.0f};
    };
    struct Batch {
        unsigned texture = 0;  // 0: the picture atlas
        size_t first = 0;      // vertices
        size_t count = 0;
    };
    struct Inputs {
        std::function<Source(const UIItem&)> pictureOf;  // for Picture and Texture widgets
        GlyphAtlas* glyphs = nullptr;                     // holds the frame's glyphs already
        const Platform::Font* font = nullptr;             // null: each glyph drawn as its box's outline
        glm::vec2 white{0.0f};                            // a white spot of the picture atlas
    };

    void Build(const std::vector<UIItem>& ui, const Inputs& inputs);

    std::vector<float> vertices;
    std::vector<Batch> batches;

private:
    struct Vertex {
        glm::vec2 p, uv;
        Platform::Color c;
    };
    void Begin(unsigned texture);
    void Triangle(const Vertex (&tri)[3], float mode);

    static constexpr unsigned kAnyTexture = ~0u;  // text reads no picture: it joins any batch
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;          // the clip of the widget in hand
};

}  // namespace Render
