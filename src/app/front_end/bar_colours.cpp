#include "app/front_end/bar_colours.h"

#include <algorithm>
#include <map>

namespace App {
namespace {

using Platform::Color;

Color Mean(const Platform::Texture& t, int x0, int y0, int x1, int y1) {
    double sum[3] = {0, 0, 0};
    long long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &t.pixels[(static_cast<size_t>(y) * t.width + x) * 4];
            for (int k = 0; k < 3; ++k) sum[k] += p[k];
            ++n;
        }
    if (n == 0) return BarColours::kTheme;
    return Color(static_cast<float>(sum[0] / n / 255.0), static_cast<float>(sum[1] / n / 255.0),
                 static_cast<float>(sum[2] / n / 255.0), 1.0f);
}

Color Tinted(Color c, Color tint) { return Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, 1.0f); }

BarColours All(Color c) { return {c, c, c, c}; }

// The first picture drawn over the whole screen: the scene's backdrop.
const Render::UIItem* Backdrop(const Render::DrawList& list) {
    for (const Render::UIItem& item : list.ui) {
        if (item.kind != Render::UIItem::Kind::Picture || item.vertices.empty() || item.sprite.empty()) continue;
        float x0 = item.vertices[0].position.x, x1 = x0, y0 = item.vertices[0].position.y, y1 = y0;
        for (const Render::UIVertex2D& v : item.vertices) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        if (x0 <= 1.0f && y0 <= 1.0f && x1 >= list.width - 1.0f && y1 >= list.height - 1.0f) return &item;
    }
    return nullptr;
}

}  // namespace

BarColours BarColours::Edges(const Platform::Texture& t) {
    if (t.width <= 0 || t.height <= 0 || t.pixels.size() < static_cast<size_t>(t.width) * t.height * 4) return All(kTheme);
    const int rows = std::max(1, t.height / 40), columns = std::max(1, t.width / 40);
    return {Mean(t, 0, t.height - rows, t.width, t.height), Mean(t, 0, 0, t.width, rows),
            Mean(t, 0, 0, columns, t.height), Mean(t, t.width - columns, 0, t.width, t.height)};
}

BarColours BarColours::Of(const Render::DrawList& list) {
    if (const Render::UIItem* backdrop = Backdrop(list)) {
        static std::map<std::string, BarColours> edgesOf;
        auto it = edgesOf.find(backdrop->sprite);
        if (it == edgesOf.end()) {
            const auto picture = Platform::Resources::LoadTexture(backdrop->sprite);
            it = edgesOf.emplace(backdrop->sprite, picture ? Edges(*picture) : All(kTheme)).first;
        }
        const Color tint = backdrop->vertices[0].color;
        const BarColours& e = it->second;
        return {Tinted(e.bottom, tint), Tinted(e.top, tint), Tinted(e.left, tint), Tinted(e.right, tint)};
    }
    if (list.has3D) return All(Color(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1.0f));
    return All(kTheme);
}

}  // namespace App
