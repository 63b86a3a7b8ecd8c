#pragma once
// The picture of a drawing front-end: the scene's draw list and the advertisement overlay on top,
// drawn with OpenGL ES 2.0 (WebGL 1 in the page) into the play area of a surface of any shape, the
// bars beside it in the scene's backdrop colours; and the driver's `screenshot` of it. The surface is a window's framebuffer or a page's canvas, given by its
// size in pixels; the game's screen follows its play area.
#include <string>

#include "app/automation/driver.h"
#include "app/front_end/bar_colours.h"
#include "app/front_end/overlay/ad_overlay.h"
#include "app/front_end/play_area.h"
#include "render/draw_list.h"
#include "render/gles/gles_renderer.h"

namespace App {

class FramePainter {
public:
    // False when the GL context cannot run the game's shaders.
    bool Init() { return renderer.Init(); }
    void Release() { renderer.Release(); }

    // Draws the current state into the surface's back buffer; false when it has no area (a minimised
    // window).
    bool Draw(int surfaceWidth, int surfaceHeight, const AdOverlay& overlay);

    // The driver's `screenshot`: draws without a game frame and writes the play area (with `surface`
    // true, the whole surface) as an 8-bit RGB PNG to `file`; without `file`, where `inlinePng` allows it (the page, which has no files a test
    // could read), answers the picture as base64 in `png`.
    Json Screenshot(const Json& command, int surfaceWidth, int surfaceHeight, const AdOverlay& overlay, bool inlinePng);

private:
    // The bars beside the play area in the scene's backdrop colours.
    static void PaintBars(const PlayArea& area, int surfaceWidth, int surfaceHeight, const BarColours& colours);

    Render::GlesRenderer renderer;
    Render::DrawList list;
};

}  // namespace App
