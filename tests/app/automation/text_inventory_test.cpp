#include "app/automation/text_inventory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/device_language.h"
#include "platform/resources.h"
#include "support/game_reset.h"

using App::GameText;
using App::TextInventory;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class TextInventoryTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::FreshProcess(); }
    void TearDown() override { TestSupport::FreshProcess(); }

    static bool Has(const std::vector<GameText>& texts, const std::string& sourcePrefix, const std::string& text) {
        for (const GameText& t : texts)
            if (t.source.rfind(sourcePrefix, 0) == 0 && t.text.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(TextInventoryTest, ListsTheLabelsOfBothScenesInTheDeviceLanguageAndEveryFileText) {
    Platform::DeviceLanguage::Set("zh_CN");
    std::vector<std::string> problems;
    const auto texts = TextInventory::Collect(problems);
    EXPECT_THAT(problems, IsEmpty());
    EXPECT_TRUE(Has(texts, "printable ASCII", "~"));
    EXPECT_TRUE(Has(texts, "Localization/English.txt", "Got it"));
    EXPECT_TRUE(Has(texts, "Localization/ChineseSimplified.txt", "知道了"));
    EXPECT_TRUE(Has(texts, "Datas/", "level1"));
    EXPECT_TRUE(Has(texts, "native advertisement sample", "Sample Advertiser"));
    EXPECT_TRUE(Has(texts, "MainMenu Canvas/", "答题快跑"));   // the map's title, in Chinese
    EXPECT_TRUE(Has(texts, "StartSpace Canvas/panelGameOver/", "Give up"));  // as built, before it shows
}

TEST_F(TextInventoryTest, MissingCharactersAreNamedOnceAndControlsNeverCount) {
    const auto onlyAscii = [](char32_t c) { return c < 0x80; };
    EXPECT_THAT(TextInventory::Missing("Level 1\n\t", onlyAscii), IsEmpty());
    EXPECT_THAT(TextInventory::Missing("金牌！金牌 \U00013000", onlyAscii),
                ElementsAre(U'金', U'牌', U'！', U'\U00013000'));
    EXPECT_EQ(TextInventory::Describe(U'中'), "U+4E2D 中");
    EXPECT_EQ(TextInventory::Describe(U'\U00013000'), "U+13000 \U00013000");
}

}  // namespace
