// The doors' symbols: the level builds each door's children from the one table, and the flat picture
// of a symbol covers the shape the door shows (the how-to-play panel draws it).
#include "scenes/door_symbols.h"

#include <gtest/gtest.h>

#include "support/level_session.h"

namespace {

using Scenes::DoorSymbols;

class DoorSymbolsTest : public TestSupport::LevelSession {};

TEST_F(DoorSymbolsTest, EachDoorCarriesTheTablesSymbolsInCodeOrder) {
    Load(1, 0);
    for (const char* door : {"Room/door1", "Room/door2", "Room/door3", "Room/door4"}) {
        const auto children = Find(door)["children"];
        ASSERT_EQ(children.size(), 6u) << door;  // five symbols and the frame
        for (int code = 0; code < DoorSymbols::kCodes; ++code)
            EXPECT_EQ(children[static_cast<size_t>(code)], DoorSymbols::All()[static_cast<size_t>(code)].name) << door;
        EXPECT_EQ(children[5], "Frame");
    }
    // Level 1 opens on "01234": each door shows the symbol of its code and no other.
    for (int door = 1; door <= 4; ++door)
        for (int code = 0; code < DoorSymbols::kCodes; ++code)
            EXPECT_EQ(Active("Room/door" + std::to_string(door) + "/" + DoorSymbols::All()[static_cast<size_t>(code)].name),
                      code == door)
                << door << " " << code;
}

TEST(DoorSymbolsPicture, CoversTheShapeTheDoorShows) {
    struct Point {
        int code;
        float x, y;  // world units from the symbol's middle, y up
        bool inside;
    };
    const Point points[] = {
        {0, 0.0f, 0.0f, true},   {0, 0.25f, 0.0f, true},  {0, 0.2f, 0.2f, false},   // circle, 0.55 across
        {1, 0.2f, 0.2f, true},   {1, 0.3f, 0.0f, false},                             // square, 0.5 a side
        {2, 0.0f, 0.25f, true},  {2, 0.2f, 0.0f, false},  {2, 0.12f, 0.28f, false},  // bar: 0.28 by 0.6, round ends
        {3, 0.2f, 0.0f, true},   {3, 0.0f, -0.25f, true}, {3, 0.2f, 0.2f, false},    // diamond on its corner
        {4, 0.25f, 0.0f, true},  {4, 0.0f, -0.25f, true}, {4, 0.2f, 0.2f, false},    // cross
    };
    constexpr int kPixels = 90;  // over 0.9 world units: a hundredth of a unit a pixel
    for (const Point& p : points) {
        SCOPED_TRACE(std::string(DoorSymbols::All()[static_cast<size_t>(p.code)].name) + " at " + std::to_string(p.x) + ", " +
                     std::to_string(p.y));
        const auto picture = DoorSymbols::Picture(p.code, kPixels, kPixels, 0.9f);
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->pixels.size(), size_t{kPixels * kPixels * 4});
        const int column = static_cast<int>(45.0f + p.x * 100.0f), row = static_cast<int>(45.0f - p.y * 100.0f);
        const uint8_t alpha = picture->pixels[(static_cast<size_t>(row) * kPixels + static_cast<size_t>(column)) * 4 + 3];
        EXPECT_EQ(alpha, p.inside ? 255 : 0);
    }
    EXPECT_EQ(DoorSymbols::Picture(1, kPixels, kPixels, 0.9f), DoorSymbols::Picture(1, kPixels, kPixels, 0.9f)) << "made once";
    EXPECT_FALSE(DoorSymbols::Picture(5, kPixels, kPixels, 0.9f));
    EXPECT_FALSE(DoorSymbols::Picture(1, 0, kPixels, 0.9f));
}

}  // namespace
