#include "platform/screen.h"

#include <algorithm>

namespace Platform {

void Screen::SetResolution(int w, int h) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    safeArea = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
}

void Screen::ResetForTests() {
    SetResolution(1080, 1920);
    deviceScale = 2.75f;
}

}  // namespace Platform
