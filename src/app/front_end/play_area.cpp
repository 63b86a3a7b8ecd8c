#include "app/front_end/play_area.h"

#include <algorithm>

#include "platform/screen.h"

namespace App {

PlayArea PlayArea::Letterbox(int w, int h) {
    PlayArea a;
    if (w <= 0 || h <= 0) return a;
    if (static_cast<long long>(w) * 16 <= static_cast<long long>(h) * 9) {
        a.width = w;
        a.height = static_cast<int>(static_cast<long long>(w) * 16 / 9);
    } else {
        a.height = h;
        a.width = static_cast<int>(static_cast<long long>(h) * 9 / 16);
    }
    a.width = std::clamp(a.width, 1, w);
    a.height = std::clamp(a.height, 1, h);
    a.x = (w - a.width) / 2;
    a.y = (h - a.height) / 2;
    return a;
}

PlayArea::Point PlayArea::Map(double x, double y, double unitsWide, double unitsHigh, int pixelsWide, int pixelsHigh) {
    Point p;
    if (unitsWide <= 0.0 || unitsHigh <= 0.0) return p;
    // Surface units to pixels (a HiDPI window's content scale, a page's device pixel ratio), y flipped,
    // less the letterbox.
    const double sx = pixelsWide / unitsWide, sy = pixelsHigh / unitsHigh;
    const PlayArea a = Letterbox(pixelsWide, pixelsHigh);
    const double px = x * sx - a.x;
    const double py = (unitsHigh - y) * sy - a.y;
    p.at = {static_cast<float>(px), static_cast<float>(py)};
    p.inside = !a.empty() && px >= 0 && py >= 0 && px <= a.width && py <= a.height;
    return p;
}

void PlayArea::SetScreen() const {
    if (!empty() && (width != Platform::Screen::width || height != Platform::Screen::height))
        Platform::Screen::SetPlayArea(width, height);
}

}  // namespace App
