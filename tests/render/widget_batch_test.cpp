// The interface as one stream: a widget clipped to its rectangle as a scissor would (whole pixels, the
// texture coordinates and colours cut where the edge falls), pictures mapped into their atlas places,
// text and pictures of the atlas in one batch, and a widget's own texture in a batch of its own.
#include "render/widget_batch.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Render::UIItem;
using Render::UIVertex2D;
using Render::WidgetBatch;

UIItem Quad(UIItem::Kind kind, Platform::Rect r, Platform::Rect clip, Platform::Color color = Platform::Color::White()) {
    UIItem item;
    item.kind = kind;
    item.clip = clip;
    const UIVertex2D tl{{r.xMin(), r.yMax()}, {0, 0}, color}, tr{{r.xMax(), r.yMax()}, {1, 0}, color};
    const UIVertex2D br{{r.xMax(), r.yMin()}, {1, 1}, color}, bl{{r.xMin(), r.yMin()}, {0, 1}, color};
    item.vertices = {tl, tr, br, br, bl, tl};
    return item;
}

struct Vertex {
    float x, y, u, v, r, g, b, a, mode;
};
const Vertex& At(const WidgetBatch& batch, size_t i) { return *reinterpret_cast<const Vertex*>(&batch.vertices[i * 9]); }

// The bounds of the vertices of a batch's range, and of their texture coordinates.
struct Bounds {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f, u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f;
};
Bounds Of(const WidgetBatch& batch, size_t first, size_t count) {
    Bounds b;
    for (size_t i = first; i < first + count; ++i) {
        const Vertex& v = At(batch, i);
        b.x0 = std::min(b.x0, v.x), b.x1 = std::max(b.x1, v.x), b.y0 = std::min(b.y0, v.y), b.y1 = std::max(b.y1, v.y);
        b.u0 = std::min(b.u0, v.u), b.u1 = std::max(b.u1, v.u), b.v0 = std::min(b.v0, v.v), b.v1 = std::max(b.v1, v.v);
    }
    return b;
}

WidgetBatch::Inputs Atlas() {
    WidgetBatch::Inputs in;
    // Every picture at the atlas's top-left quarter; a widget's own texture as texture 7.
    in.pictureOf = [](const UIItem& item) {
        if (item.kind == UIItem::Kind::Texture) return WidgetBatch::Source{7};
        return WidgetBatch::Source{0, {0.0f, 0.0f}, {0.5f, 0.5f}};
    };
    in.white = {0.9f, 0.9f};
    return in;
}

TEST(WidgetBatch, AWidgetIsCutToItsClipAsAScissorWouldCutIt) {
    const struct {
        const char* what;
        Platform::Rect clip;
        size_t vertices;
        Bounds shown;  // x0 y0 x1 y1 u0 v0 u1 v1
    } cases[] = {
        {"inside: kept whole", {0, 0, 200, 200}, 6, {10, 10, 110, 60, 0, 0, 0.5f, 0.5f}},
        {"right half cut", {0, 0, 60, 200}, 6, {10, 10, 60, 60, 0, 0, 0.25f, 0.5f}},
        {"a fractional clip takes whole pixels", {0.5f, 20.25f, 59.2f, 200}, 6, {10, 20, 60, 60, 0, 0, 0.25f, 0.4f}},
        {"outside: nothing", {300, 300, 10, 10}, 0, {}},
        {"an empty clip: nothing", {0, 0, 0, 200}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WidgetBatch batch;
        batch.Build({Quad(UIItem::Kind::Picture, {10, 10, 100, 50}, c.clip)}, Atlas());
        const size_t n = batch.vertices.size() / WidgetBatch::kFloatsPerVertex;
        if (c.vertices == 0) {
            EXPECT_EQ(n, 0u);
            continue;
        }
        ASSERT_EQ(n % 3, 0u);
        ASSERT_GE(n, c.vertices);
        const Bounds b = Of(batch, 0, n);
        EXPECT_NEAR(b.x0, c.shown.x0, 1e-4f);
        EXPECT_NEAR(b.y0, c.shown.y0, 1e-4f);
        EXPECT_NEAR(b.x1, c.shown.x1, 1e-4f);
        EXPECT_NEAR(b.y1, c.shown.y1, 1e-4f);
        EXPECT_NEAR(b.u0, c.shown.u0, 1e-5f);
        EXPECT_NEAR(b.v0, c.shown.v0, 1e-5f);
        EXPECT_NEAR(b.u1, c.shown.u1, 1e-5f);
        EXPECT_NEAR(b.v1, c.shown.v1, 1e-5f);
    }
}

TEST(WidgetBatch, ACutEdgeTakesTheColourBetweenItsCorners) {
    // A triangle from a clear corner to an opaque one, cut halfway: the new corner is half opaque.
    UIItem item;
    item.kind = UIItem::Kind::Solid;
    item.clip = {0, 0, 50, 100};
    item.vertices = {{{0, 0}, {0, 0}, {1, 1, 1, 0}}, {{100, 0}, {0, 0}, {1, 1, 1, 1}}, {{0, 100}, {0, 0}, {1, 1, 1, 0}}};
    WidgetBatch batch;
    batch.Build({item}, Atlas());
    bool found = false;
    for (size_t i = 0; i < batch.vertices.size() / 9; ++i) {
        const Vertex& v = At(batch, i);
        EXPECT_LE(v.x, 50.0f);
        EXPECT_EQ(v.u, 0.9f);  // a solid reads the atlas's white spot
        if (v.x == 50.0f && v.y == 0.0f) {
            found = true;
            EXPECT_NEAR(v.a, 0.5f, 1e-5f);
        }
    }
    EXPECT_TRUE(found);
}

TEST(WidgetBatch, PicturesSolidsAndTextShareABatchAWidgetsOwnTextureHasItsOwn) {
    const Platform::Rect screen{0, 0, 500, 500};
    std::vector<UIItem> ui = {Quad(UIItem::Kind::Solid, {0, 0, 500, 500}, screen),
                              Quad(UIItem::Kind::Picture, {10, 10, 50, 50}, screen),
                              Quad(UIItem::Kind::Picture, {100, 10, 50, 50}, {100, 10, 20, 50})};
    UIItem own = Quad(UIItem::Kind::Texture, {200, 200, 50, 50}, screen);
    own.texture = std::make_shared<Platform::Texture>();
    // Without a font, text shows as the outlines of its glyph boxes, drawn with the atlas's white.
    UIItem text = Quad(UIItem::Kind::Glyphs, {300, 300, 20, 30}, screen);
    text.codepoints = {U'A'};
    WidgetBatch batch;
    batch.Build(ui, Atlas());
    ASSERT_EQ(batch.batches.size(), 1u);
    EXPECT_EQ(batch.batches[0].texture, 0u);
    EXPECT_EQ(batch.batches[0].count, batch.vertices.size() / WidgetBatch::kFloatsPerVertex);  // the cut one too

    ui.push_back(own);
    ui.push_back(text);
    ui.push_back(Quad(UIItem::Kind::Picture, {10, 10, 50, 50}, screen));
    batch.Build(ui, Atlas());
    ASSERT_EQ(batch.batches.size(), 3u);
    EXPECT_EQ(batch.batches[1].texture, 7u);
    EXPECT_EQ(batch.batches[1].count, 6u);
    EXPECT_EQ(batch.batches[2].texture, 0u);
    EXPECT_EQ(batch.batches[2].count, 4u * 6u + 6u);  // four outline edges, then the picture
    size_t total = 0;
    for (const auto& b : batch.batches) {
        EXPECT_EQ(b.first, total);
        total += b.count;
    }
    EXPECT_EQ(total * WidgetBatch::kFloatsPerVertex, batch.vertices.size());
}

}  // namespace
