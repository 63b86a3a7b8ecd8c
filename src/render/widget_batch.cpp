#include "render/widget_batch.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Render {
namespace {

template <class V>
V Lerp(const V& a, const V& b, float t) {
    const auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t,
            {mix(a.c.r, b.c.r), mix(a.c.g, b.c.g), mix(a.c.b, b.c.b), mix(a.c.a, b.c.a)}};
}

// The part of a triangle inside the rectangle (x0, y0)-(x1, y1), as a convex polygon of up to 7
// corners, the attributes interpolated along the edges as the GPU would across the triangle.
template <class V>
int ClipTriangle(const V (&tri)[3], float x0, float y0, float x1, float y1, V (&out)[9]) {
    V a[9], b[9];
    int n = 3;
    std::copy(std::begin(tri), std::end(tri), a);
    // Each edge keeps the side where `inside` >= 0.
    const auto edge = [&](auto inside) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const V& p = a[i];
            const V& q = a[(i + 1) % n];
            const float dp = inside(p), dq = inside(q);
            if (dp >= 0) b[m++] = p;
            if ((dp >= 0) != (dq >= 0)) b[m++] = Lerp(p, q, dp / (dp - dq));
        }
        n = m;
        std::copy(b, b + m, a);
    };
    edge([x0](const V& v) { return v.p.x - x0; });
    if (n) edge([x1](const V& v) { return x1 - v.p.x; });
    if (n) edge([y0](const V& v) { return v.p.y - y0; });
    if (n) edge([y1](const V& v) { return y1 - v.p.y; });
    std::copy(a, a + n, out);
    return n;
}

}  // namespace

void WidgetBatch::Begin(unsigned texture) {
    if (texture == kAnyTexture) {
        if (batches.empty()) batches.push_back({0, 0, 0});
        return;
    }
    if (batches.empty() || batches.back().texture != texture)
        batches.push_back({texture, vertices.size() / kFloatsPerVertex, 0});
}

void WidgetBatch::Triangle(const Vertex (&tri)[3], float mode) {
    const auto push = [this, mode](const Vertex& v) {
        const float values[kFloatsPerVertex] = {v.p.x, v.p.y, v.uv.x, v.uv.y, v.c.r, v.c.g, v.c.b, v.c.a, mode};
        vertices.insert(vertices.end(), std::begin(values), std::end(values));
    };
    bool inside = true;
    for (const Vertex& v : tri) inside = inside && v.p.x >= x0 && v.p.x <= x1 && v.p.y >= y0 && v.p.y <= y1;
    if (inside) {
        for (const Vertex& v : tri) push(v);
        batches.back().count += 3;
        return;
    }
    Vertex poly[9];
    const int n = ClipTriangle(tri, x0, y0, x1, y1, poly);
    for (int i = 1; i + 1 < n; ++i) {
        push(poly[0]);
        push(poly[i]);
        push(poly[i + 1]);
        batches.back().count += 3;
    }
}

void WidgetBatch::Build(const std::vector<UIItem>& ui, const Inputs& in) {
    vertices.clear();
    batches.clear();
    const glm::vec2 white = in.white;
    for (const UIItem& item : ui) {
        // The clip as a scissor takes it: whole pixels from its lower left corner.
        const Platform::Rect& c = item.clip;
        x0 = std::floor(c.x);
        y0 = std::floor(c.y);
        x1 = x0 + std::ceil(c.width);
        y1 = y0 + std::ceil(c.height);
        if (x1 <= x0 || y1 <= y0) continue;
        if (item.kind == UIItem::Kind::Glyphs) {
            for (size_t q = 0; q < item.codepoints.size() && (q + 1) * 6 <= item.vertices.size(); ++q) {
                const UIVertex2D* v = &item.vertices[q * 6];
                const char32_t cp = item.codepoints[q];
                if (cp == 0 || cp == U' ') continue;
                if (in.font && in.glyphs) {
                    const GlyphAtlas::Glyph& g = in.glyphs->Find(*in.font, cp, item.pixelSize);
                    if (g.blank) continue;
                    Begin(kAnyTexture);
                    for (int t = 0; t < 2; ++t) {
                        const UIVertex2D* k = v + t * 3;
                        const Vertex tri[3] = {{k[0].position, g.Map(k[0].uv), k[0].color},
                                               {k[1].position, g.Map(k[1].uv), k[1].color},
                                               {k[2].position, g.Map(k[2].uv), k[2].color}};
                        Triangle(tri, 1.0f);
                    }
                } else {
                    // Without a font each glyph shows as the outline of its box.
                    Begin(0);
                    const glm::vec2 lo = v[4].position, hi = v[1].position;  // bottom left, top right
                    const float t = 1.0f;
                    const Platform::Rect edges[4] = {Platform::Rect::MinMax(lo.x, lo.y, hi.x, lo.y + t),
                                                     Platform::Rect::MinMax(lo.x, hi.y - t, hi.x, hi.y),
                                                     Platform::Rect::MinMax(lo.x, lo.y, lo.x + t, hi.y),
                                                     Platform::Rect::MinMax(hi.x - t, lo.y, hi.x, hi.y)};
                    for (const Platform::Rect& e : edges) {
                        const glm::vec2 a = e.min(), b = e.max();
                        const Platform::Color& col = v[0].color;
                        const Vertex first[3] = {{a, white, col}, {{b.x, a.y}, white, col}, {b, white, col}};
                        const Vertex second[3] = {{b, white, col}, {{a.x, b.y}, white, col}, {a, white, col}};
                        Triangle(first, 0.0f);
                        Triangle(second, 0.0f);
                    }
                }
            }
            continue;
        }
        const bool solid = item.kind == UIItem::Kind::Solid || (item.kind == UIItem::Kind::Texture && !item.texture);
        const Source source = solid || !in.pictureOf ? Source{} : in.pictureOf(item);
        Begin(source.texture);
        const auto map = [&](glm::vec2 uv) { return solid ? white : source.uvMin + (source.uvMax - source.uvMin) * uv; };
        for (size_t i = 0; i + 3 <= item.vertices.size(); i += 3) {
            const UIVertex2D* v = &item.vertices[i];
            const Vertex tri[3] = {{v[0].position, map(v[0].uv), v[0].color},
                                   {v[1].position, map(v[1].uv), v[1].color},
                                   {v[2].position, map(v[2].uv), v[2].color}};
            Triangle(tri, 0.0f);
        }
    }
}

}  // namespace Render
