#include "app/play_area.h"

#include <algorithm>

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

}  // namespace App
