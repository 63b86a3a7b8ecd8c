#pragma once
// The part of a window or a browser canvas that shows the game: the largest 9:16 rectangle that fits,
// centred, in the surface's pixels (y up), so that a window or a page of another shape is letterboxed.
namespace App {

struct PlayArea {
    int x = 0, y = 0;  // lower-left corner in the surface's pixels
    int width = 0, height = 0;

    // Empty for a surface without pixels.
    static PlayArea Letterbox(int surfaceWidth, int surfaceHeight);
};

}  // namespace App
