#pragma once
// An axis-aligned rectangle: its lower-left corner and its size, y growing upward (as screen pixels and
// canvas units do).
#include <algorithm>

#include <glm/vec2.hpp>

namespace Platform {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr glm::vec2 min() const { return {x, y}; }
    constexpr glm::vec2 max() const { return {x + width, y + height}; }
    constexpr glm::vec2 size() const { return {width, height}; }
    constexpr glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges included, so that a point on the border of two touching widgets hits one of them.
    constexpr bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }

    // The common part; an empty rectangle (zero size) where they do not overlap.
    Rect Intersect(const Rect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        if (x1 < x0 || y1 < y0) return {x0, y0, 0.0f, 0.0f};
        return MinMax(x0, y0, x1, y1);
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Platform
