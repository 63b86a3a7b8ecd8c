// The glyph atlas: glyphs rasterised from the game's font into their own cells, mapped back to the
// quads' boxes, blanks left out, an atlas growing to hold more (the glyphs found before still mapped to
// their ink, the rows to upload named), a full one at its largest size starting over; and the
// Simplified Chinese face (a fullwidth question mark sits left in its cell, where the Japanese face
// centres it).
#include "render/glyph_atlas.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/font.h"

namespace {

using Render::GlyphAtlas;

std::shared_ptr<Platform::Font> GameFont() {
    if (!std::ifstream(Platform::Font::kNotoSansCjkPath)) return nullptr;
    return Platform::Font::Load(Platform::Font::kNotoSansCjkPath, Platform::Font::kSimplifiedChineseFace);
}

// The ink's columns (coverage above half) of the atlas region a glyph maps to.
int InkInRegion(const GlyphAtlas& atlas, const GlyphAtlas::Glyph& g) {
    const int x0 = static_cast<int>(g.left * atlas.width()), x1 = static_cast<int>(g.right * atlas.width());
    const int y0 = static_cast<int>(g.top * atlas.height()), y1 = static_cast<int>(g.bottom * atlas.height());
    int ink = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) ink += atlas.pixels()[static_cast<size_t>(y * atlas.width() + x)] > 128;
    return ink;
}

TEST(GlyphAtlas, GlyphsMapToTheirInkAndBlanksToNothing) {
    const auto font = GameFont();
    if (!font) GTEST_SKIP() << "Noto Sans CJK is not installed";
    GlyphAtlas atlas(512, 512);
    const GlyphAtlas::Glyph a = atlas.Find(*font, U'A', 48.0f);
    const GlyphAtlas::Glyph zi = atlas.Find(*font, U'字', 48.0f);
    ASSERT_FALSE(a.blank);
    ASSERT_FALSE(zi.blank);
    EXPECT_LT(a.left, a.right);
    EXPECT_LT(a.top, a.bottom);  // v grows downward in the atlas
    EXPECT_GT(InkInRegion(atlas, a), 100);
    EXPECT_GT(InkInRegion(atlas, zi), 300);
    EXPECT_TRUE(atlas.Find(*font, U' ', 48.0f).blank);
    // Found again: the same cell, no new upload.
    const int generation = atlas.generation();
    EXPECT_EQ(atlas.Find(*font, U'A', 48.0f).left, a.left);
    EXPECT_EQ(atlas.generation(), generation);
}

TEST(GlyphAtlas, AnAtlasGrowsToHoldItsGlyphsAndNamesTheRowsToUpload) {
    const auto font = GameFont();
    if (!font) GTEST_SKIP() << "Noto Sans CJK is not installed";
    GlyphAtlas atlas(64, 64, 1024);
    const GlyphAtlas::Glyph& first = atlas.Find(*font, U'字', 40.0f);
    ASSERT_FALSE(first.blank);
    const int inkBefore = InkInRegion(atlas, first);
    EXPECT_GT(inkBefore, 100);
    EXPECT_GT(atlas.dirtyEndRow(), atlas.dirtyFirstRow());
    atlas.MarkUploaded();
    EXPECT_EQ(atlas.dirtyEndRow(), atlas.dirtyFirstRow());
    const int layout = atlas.layout();
    const char32_t text[] = U"快速的棕色狐狸跳过了懒狗一二三四五六七八九十";
    for (char32_t c : text)
        if (c) atlas.Find(*font, c, 40.0f);
    EXPECT_GT(atlas.width() * atlas.height(), 64 * 64);
    EXPECT_LE(atlas.width(), 1024);
    EXPECT_NE(atlas.layout(), layout);
    // The first glyph is still in the atlas, mapped to the same ink at its new coordinates.
    const int generation = atlas.generation();
    const GlyphAtlas::Glyph again = atlas.Find(*font, U'字', 40.0f);
    EXPECT_EQ(atlas.generation(), generation);
    EXPECT_EQ(InkInRegion(atlas, again), inkBefore);
    // A glyph added to a grown atlas that was uploaded marks only its own rows.
    atlas.MarkUploaded();
    const GlyphAtlas::Glyph& small = atlas.Find(*font, U'A', 12.0f);
    ASSERT_FALSE(small.blank);
    EXPECT_LE(atlas.dirtyEndRow() - atlas.dirtyFirstRow(), 16);
    EXPECT_LE(atlas.dirtyFirstRow(), static_cast<int>(small.top * atlas.height()) + 1);
    EXPECT_GE(atlas.dirtyEndRow(), static_cast<int>(small.bottom * atlas.height()));
}

TEST(GlyphAtlas, AFullAtlasAtItsLargestSizeStartsOver) {
    const auto font = GameFont();
    if (!font) GTEST_SKIP() << "Noto Sans CJK is not installed";
    GlyphAtlas atlas(128, 128, 128);
    const char32_t text[] = U"快速的棕色狐狸跳过了懒狗一二三四五六七八九十";
    for (char32_t c : text) {
        if (c) {
            EXPECT_FALSE(atlas.Find(*font, c, 40.0f).blank);
        }
    }
    // Every glyph found last is still whole after the restarts.
    const GlyphAtlas::Glyph last = atlas.Find(*font, U'十', 40.0f);
    EXPECT_GT(InkInRegion(atlas, last), 20);
    EXPECT_EQ(atlas.width(), 128);
    EXPECT_EQ(atlas.height(), 128);
    EXPECT_GT(atlas.layout(), 0);
}

TEST(GlyphAtlas, TheFullwidthQuestionMarkHasTheSimplifiedChineseForm) {
    const auto font = GameFont();
    if (!font) GTEST_SKIP() << "Noto Sans CJK is not installed";
    const float size = 64.0f;
    const Platform::GlyphBitmap bitmap = font->Rasterize(U'？', size);
    ASSERT_GT(bitmap.width, 0);
    double weighted = 0, total = 0;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            const double c = bitmap.coverage[static_cast<size_t>(y * bitmap.width + x)];
            weighted += c * (bitmap.xOffset + x + 0.5);
            total += c;
        }
    ASSERT_GT(total, 0);
    EXPECT_LT(weighted / total, font->Advance(U'？') * size * 0.5 - 4.0) << "ink centred: the Japanese face";
}

}  // namespace
