// The picture atlas: a picture lands whole where its place says, its edge pixels repeated into the
// gutter around it (so a sample at its edge reads its own edge), the atlas doubles for pictures that
// do not fit and every place found before still shows its picture; one too large for the largest
// side is refused.
#include "render/picture_atlas.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Render::PictureAtlas;

// A picture whose every pixel tells where it lies and which picture it is.
std::vector<uint8_t> Picture(int w, int h, uint8_t id) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = id;
            p[3] = 255;
        }
    return rgba;
}

std::array<uint8_t, 4> At(const PictureAtlas& atlas, int x, int y) {
    const uint8_t* p = &atlas.pixels()[static_cast<size_t>((y * atlas.side() + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
}

// The picture's pixel (x, y) as the atlas holds it at the place.
std::array<uint8_t, 4> Pixel(const PictureAtlas& atlas, const PictureAtlas::Place& place, int x, int y) {
    const float s = static_cast<float>(atlas.side());
    return At(atlas, static_cast<int>(std::lround(place.uvMin.x * s)) + x, static_cast<int>(std::lround(place.uvMin.y * s)) + y);
}

TEST(PictureAtlas, APictureLandsWholeWithItsEdgesRepeatedAroundIt) {
    PictureAtlas atlas(64, 64, 4);
    const auto picture = Picture(10, 6, 7);
    const PictureAtlas::Place* place = atlas.Add("a", 10, 6, picture.data());
    ASSERT_NE(place, nullptr);
    EXPECT_NEAR((place->uvMax.x - place->uvMin.x) * 64, 10.0f, 1e-4f);
    EXPECT_NEAR((place->uvMax.y - place->uvMin.y) * 64, 6.0f, 1e-4f);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(Pixel(atlas, *place, x, y), (std::array<uint8_t, 4>{uint8_t(x), uint8_t(y), 7, 255}));
    // Gutter: left of the first column the first column again, below the last row the last row, the
    // corner the corner pixel.
    EXPECT_EQ(Pixel(atlas, *place, -1, 3), (std::array<uint8_t, 4>{0, 3, 7, 255}));
    EXPECT_EQ(Pixel(atlas, *place, -4, 3), (std::array<uint8_t, 4>{0, 3, 7, 255}));
    EXPECT_EQ(Pixel(atlas, *place, 5, 6 + 3), (std::array<uint8_t, 4>{5, 5, 7, 255}));
    EXPECT_EQ(Pixel(atlas, *place, 10 + 2, -2), (std::array<uint8_t, 4>{9, 0, 7, 255}));
    // The same key again: the same place, nothing written.
    const int generation = atlas.generation();
    EXPECT_EQ(atlas.Add("a", 10, 6, picture.data()), place);
    EXPECT_EQ(atlas.generation(), generation);
    // The white spot for plain rectangles.
    const glm::vec2 w = atlas.white();
    EXPECT_EQ(At(atlas, static_cast<int>(w.x * 64), static_cast<int>(w.y * 64)), (std::array<uint8_t, 4>{255, 255, 255, 255}));
}

TEST(PictureAtlas, ItGrowsForWhatDoesNotFitAndKeepsEveryPictureFoundBefore) {
    PictureAtlas atlas(32, 256, 2);
    std::vector<std::vector<uint8_t>> pictures;
    for (int i = 0; i < 12; ++i) {
        pictures.push_back(Picture(20, 20, static_cast<uint8_t>(i + 1)));
        atlas.MarkUploaded();
        ASSERT_NE(atlas.Add("p" + std::to_string(i), 20, 20, pictures.back().data()), nullptr) << i;
        EXPECT_GT(atlas.dirtyEndRow(), atlas.dirtyFirstRow()) << i;
    }
    EXPECT_GT(atlas.side(), 32);
    EXPECT_LE(atlas.side(), 256);
    for (int i = 0; i < 12; ++i) {
        const PictureAtlas::Place* place = atlas.Find("p" + std::to_string(i));
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(Pixel(atlas, *place, 0, 0), (std::array<uint8_t, 4>{0, 0, uint8_t(i + 1), 255})) << i;
        EXPECT_EQ(Pixel(atlas, *place, 19, 13), (std::array<uint8_t, 4>{19, 13, uint8_t(i + 1), 255})) << i;
    }
    const auto huge = Picture(300, 10, 99);
    EXPECT_EQ(atlas.Add("huge", 300, 10, huge.data()), nullptr);
    EXPECT_EQ(atlas.Find("huge"), nullptr);
    EXPECT_EQ(atlas.Add("none", 0, 0, nullptr), nullptr);
}

}  // namespace
