#pragma once
// The part of a window or a browser canvas that shows the game: the largest 9:16 rectangle that fits,
// centred, in the surface's pixels (y up), so that a window or a page of another shape is letterboxed.
// The game's screen is the play area, set the same way for every surface.
#include <glm/vec2.hpp>

namespace App {

struct PlayArea {
    int x = 0, y = 0;  // lower-left corner in the surface's pixels
    int width = 0, height = 0;

    // Empty for a surface without pixels.
    static PlayArea Letterbox(int surfaceWidth, int surfaceHeight);

    // A point that a surface reports in its own units from its top-left corner (a window's screen
    // coordinates, a page's CSS pixels), on a surface `unitsWide` x `unitsHigh` of those units and
    // `pixelsWide` x `pixelsHigh` pixels: the point in play-area pixels, y up, and whether it falls
    // on the play area. Points on the bars lie outside it (below 0 or past the width or height).
    struct Point {
        glm::vec2 at{0.0f};
        bool inside = false;
    };
    static Point Map(double x, double y, double unitsWide, double unitsHigh, int pixelsWide, int pixelsHigh);

    bool empty() const { return width <= 0 || height <= 0; }

    // Makes the game's screen this play area (Platform::Screen::SetPlayArea) when it is not already.
    void SetScreen() const;
};

}  // namespace App
