#pragma once
// An RGBA colour with float channels in 0..1 (values above 1 are allowed for bright emission).
#include <cmath>

namespace Platform {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Hue, saturation and value in 0..1 to an opaque colour. The hue wraps around (1 is red again),
    // saturation is clamped to 0..1, and the value scales the result as given, so a value above 1
    // gives a colour brighter than white for emission.
    static Color HSVToRGB(float h, float s, float v) {
        h -= std::floor(h);
        s = s < 0.0f ? 0.0f : (s > 1.0f ? 1.0f : s);
        const float h6 = h * 6.0f;
        const int sector = static_cast<int>(h6) % 6;
        const float f = h6 - static_cast<float>(static_cast<int>(h6));
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        switch (sector) {
            case 0: return {v, t, p};
            case 1: return {q, v, p};
            case 2: return {p, v, t};
            case 3: return {p, q, v};
            case 4: return {t, p, v};
            default: return {v, p, q};
        }
    }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace Platform
