#include "scenes/ink.h"

#include <algorithm>
#include <cmath>

#include "scenes/palette.h"

namespace Scenes::Ink {
namespace {

// An sRGB channel in linear light.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

}  // namespace

float RelativeLuminance(Platform::Color c) {
    return 0.2126f * Linear(std::clamp(c.r, 0.0f, 1.0f)) + 0.7152f * Linear(std::clamp(c.g, 0.0f, 1.0f)) +
           0.0722f * Linear(std::clamp(c.b, 0.0f, 1.0f));
}

float ContrastRatio(Platform::Color a, Platform::Color b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Platform::Color On(Platform::Color ground) {
    const Platform::Color white = Platform::Color::White();
    return ContrastRatio(Palette::kInk, ground) >= ContrastRatio(white, ground) ? Palette::kInk : white;
}

}  // namespace Scenes::Ink
