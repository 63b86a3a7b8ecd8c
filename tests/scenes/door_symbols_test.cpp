// The doors' symbols: the level builds each door's children from the one table, each showing its
// picture (the how-to-play panel shows the same pictures).
#include "scenes/door_symbols.h"

#include <gtest/gtest.h>

#include "platform/mesh_renderer.h"
#include "support/level_session.h"
#include "support/scene_objects.h"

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
        for (const DoorSymbols::Symbol& symbol : DoorSymbols::All()) {
            auto* renderer = TestSupport::ObjectAt(std::string(door) + "/" + symbol.name)->GetComponent<Platform::MeshRenderer>();
            ASSERT_TRUE(renderer) << door << " " << symbol.name;
            EXPECT_EQ(renderer->material().texture, symbol.sprite) << door << " " << symbol.name;
        }
    }
    // Level 1 opens on "01234": each door shows the symbol of its code and no other.
    for (int door = 1; door <= 4; ++door)
        for (int code = 0; code < DoorSymbols::kCodes; ++code)
            EXPECT_EQ(Active("Room/door" + std::to_string(door) + "/" + DoorSymbols::All()[static_cast<size_t>(code)].name),
                      code == door)
                << door << " " << code;
}

}  // namespace
