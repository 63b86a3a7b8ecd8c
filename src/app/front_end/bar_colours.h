#pragma once
// The colours of the bars beside the play area, where a window or a page has another shape than 9:16:
// the scene's own backdrop carried past the play area's edges, so that the bars read as more of the
// scene rather than as a black frame. A scene of canvases with a picture stretched over the whole
// screen (the map's sky) gives each bar the mean colour of the picture's edge beside it; a scene seen
// through a camera gives its background colour; anything else, the page's theme colour.
#include <string>

#include "platform/color.h"
#include "render/draw_list.h"

namespace App {

struct BarColours {
    // Beside each edge of the play area.
    Platform::Color bottom, top, left, right;

    static constexpr Platform::Color kTheme{0x1c / 255.0f, 0x21 / 255.0f, 0x33 / 255.0f, 1.0f};

    // For the frame `list` draws. A backdrop picture is read once (then kept by its path).
    static BarColours Of(const Render::DrawList& list);
    // The mean colours of a picture's four edges (its outer fortieth), top row first as it is stored.
    static BarColours Edges(const Platform::Texture& picture);
};

}  // namespace App
