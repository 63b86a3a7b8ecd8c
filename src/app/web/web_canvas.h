#pragma once
// The page's canvas: it covers the whole page, and its pixel size follows its CSS size times the device
// pixel ratio (sharp on phones). The play area is the largest 9:16 rectangle in it, centred, as in the
// desktop window; the bars beside it carry the scene's backdrop (app/front_end/bar_colours.h).
#include "app/front_end/play_area.h"

namespace App {

class WebCanvas {
public:
    static constexpr const char* kSelector = "#canvas";

    // Follows the page: sets the canvas's pixel size from its CSS size and the device pixel ratio when
    // either changed. Answers whether the size changed.
    bool Fit();

    int width() const { return pixelWidth; }
    int height() const { return pixelHeight; }
    PlayArea Area() const { return PlayArea::Letterbox(pixelWidth, pixelHeight); }

    // A point in CSS pixels from the page's top-left corner (an event's clientX/Y) in play-area pixels.
    PlayArea::Point ToPlayArea(double clientX, double clientY) const;

private:
    int pixelWidth = 0, pixelHeight = 0;
    double cssWidth = 0.0, cssHeight = 0.0;
    double cssLeft = 0.0, cssTop = 0.0;
};

}  // namespace App
