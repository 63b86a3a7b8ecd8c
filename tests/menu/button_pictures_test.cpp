// The three level-button pictures that the game ships load through the resource loader as distinct
// rounded tiles: transparent corners, an opaque middle of its own colour.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/resources.h"
#include "support/game_reset.h"

using Platform::Resources;

TEST(ButtonPictures, TheShippedPicturesLoadAsDistinctRoundedTiles) {
    Resources::SetRoot(QUIZRUN_SOURCE_ASSETS);
    std::array<std::array<uint8_t, 4>, 3> middles{};
    for (int rank = 1; rank <= 3; ++rank) {
        const std::string path = "Texture/button_lv" + std::to_string(rank);
        SCOPED_TRACE(path);
        const auto picture = Resources::LoadTexture(path);
        ASSERT_TRUE(picture.has_value());
        ASSERT_EQ(picture->width, 128);
        ASSERT_EQ(picture->height, 128);
        const auto pixel = [&](int x, int y) {
            const size_t at = (static_cast<size_t>(y) * 128 + static_cast<size_t>(x)) * 4;
            return std::array<uint8_t, 4>{picture->pixels[at], picture->pixels[at + 1], picture->pixels[at + 2],
                                          picture->pixels[at + 3]};
        };
        for (auto [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}}) EXPECT_EQ(pixel(x, y)[3], 0);
        middles[static_cast<size_t>(rank - 1)] = pixel(64, 64);
        EXPECT_EQ(middles[static_cast<size_t>(rank - 1)][3], 255);
    }
    EXPECT_NE(middles[0], middles[1]);
    EXPECT_NE(middles[1], middles[2]);
    EXPECT_NE(middles[0], middles[2]);
    TestSupport::FreshProcess();
}
