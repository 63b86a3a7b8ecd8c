#pragma once
// Builds a frame's draw list from the loaded scenes: a pure function of the scene's drawing data
// (objects, renderers, widgets, the camera, the screen's size) and the frame state it is handed. It
// reads no clock, no input and no file, and never the game's own state: the same scene with the same
// frame state gives the same list.
#include "render/draw_list.h"
#include "render/frame_state.h"

namespace Render {

class DrawListBuilder {
public:
    // The screen as the game sees it (Screen::width x Screen::height).
    static DrawList Build(const FrameState& frame);
    // Reuses `out`'s storage.
    static void Build(DrawList& out, const FrameState& frame);

    // Text is rasterised at one of a few sizes (the label's size times the screen scale, rounded up
    // to a step), so the atlas holds few copies of a glyph.
    static float GlyphPixelSize(float pixels);

    // Tints a button's look: pressed x 0.8, not interactable x 0.6 (colour channels, not alpha).
    static constexpr float kPressedTint = 0.8f;
    static constexpr float kDisabledTint = 0.6f;
};

}  // namespace Render
