// The how-to-play panel's symbols page: each door colour, in the level's own colour and with the
// level's symbol for it, beside the colour's name in the device's language.
#include <gtest/gtest.h>

#include "localization/i18n.h"
#include "platform/device_language.h"
#include "scenes/door_symbols.h"
#include "support/level_session.h"
#include "support/string_table_file.h"

namespace {

using App::Json;
using Scenes::DoorSymbols;

class HowToPlaySymbols : public TestSupport::LevelSession, public ::testing::WithParamInterface<const char*> {};

const std::string kPage = "Canvas/panelHowToPlay/ScrollView/Content/Page4";

TEST_P(HowToPlaySymbols, EachColourShowsTheLevelsSymbolBesideItsName) {
    Platform::DeviceLanguage::Set(GetParam());
    I18N::ResetForTests();
    const auto table = TestSupport::StringTableFile(GetParam());

    // The colours the level's doors show: level 1 opens on "01234", codes 1 to 4 on doors 1 to 4.
    Load(1, 0);
    std::vector<Json> colours = {Json::array({1.0, 1.0, 1.0, 1.0})};  // code 0, white
    for (int door = 1; door <= 4; ++door) colours.push_back(Find("Room/door" + std::to_string(door))["emission"]);

    Do({{"cmd", "load"}, {"scene", "MainMenu"}});
    Frames(2);
    Click("Canvas/btnHowToPlay");
    Frames(2);
    EXPECT_EQ(Find("Canvas/panelHowToPlay/Dots")["children"].size(), 5u);
    EXPECT_EQ(Find(kPage + "/Text")["text"], TestSupport::AsLabelShowsIt(table.at("menu.howToPlay.page5")));
    double above = 1e9;
    for (int code = 0; code < DoorSymbols::kCodes; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        const std::string row = kPage + "/Picture/Colour" + std::to_string(code);
        const Json door = Find(row + "/Door");
        ASSERT_TRUE(door["activeInHierarchy"].get<bool>());
        for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(door["color"][c].get<double>(), colours[static_cast<size_t>(code)][c].get<double>(), 1e-4);
        // The symbol is named as the level's door child of that code, and drawn.
        const std::string symbol = DoorSymbols::All()[static_cast<size_t>(code)].name;
        EXPECT_EQ(door["children"], Json::array({symbol}));
        EXPECT_TRUE(Find(row + "/Door/" + symbol)["components"].dump().find("RawImage") != std::string::npos);
        const Json name = Find(row + "/Name");
        EXPECT_EQ(name["text"], table.at("menu.howToPlay.colour" + std::to_string(code)));
        // Beside its door, on the same line; the rows go down in code order.
        const Json nameRect = name["screenRect"], doorRect = door["screenRect"];
        EXPECT_GT(nameRect[0].get<double>(), doorRect[0].get<double>() + doorRect[2].get<double>());
        EXPECT_NEAR(nameRect[1].get<double>() + nameRect[3].get<double>() / 2, doorRect[1].get<double>() + doorRect[3].get<double>() / 2, 1.0);
        EXPECT_LT(doorRect[1].get<double>(), above);
        above = doorRect[1].get<double>();
    }
}

INSTANTIATE_TEST_SUITE_P(BothTables, HowToPlaySymbols, ::testing::Values("English", "ChineseSimplified"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
