#pragma once
// Draws the front-end's own widgets (the advertisement overlay) straight into a frame's draw list, in
// screen pixels with y up: plain and rounded shapes as solid triangles, one-line labels as glyph quads
// laid out with the game's font (or the fixed metric without one), as the scene's labels are.
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/color.h"
#include "platform/rect.h"
#include "render/draw_list.h"

namespace App {

class OverlayPainter {
public:
    explicit OverlayPainter(Render::DrawList& list);

    void Rectangle(const Platform::Rect& r, Platform::Color color);
    // A rectangle whose corners are quarter circles of `radius` pixels (at most half the shorter side).
    void RoundedRectangle(const Platform::Rect& r, float radius, Platform::Color color);
    // A bar of `thickness` from `a` to `b` (the strokes of a cross).
    void Bar(glm::vec2 a, glm::vec2 b, float thickness, Platform::Color color);
    // One line of text, centred on `centre`, `pixels` tall per em.
    void Label(std::u32string_view text, glm::vec2 centre, float pixels, Platform::Color color);

    // The width a label would take.
    static float LabelWidth(std::u32string_view text, float pixels);
    // The code points of UTF-8 text (a string table's); a broken sequence reads as U+FFFD.
    static std::u32string CodePoints(std::string_view utf8);

private:
    Render::UIItem& Solids();

    Render::DrawList& list;
    Platform::Rect screen;
};

}  // namespace App
