// The checker reads the string tables with the game's own reader: every line means to lint what it
// means to a label, a second "=" included.
#include "tools/string_table_checker.h"

#include <gtest/gtest.h>

#include "localization/i18n.h"
#include "localization/string_table.h"
#include "platform/device_language.h"
#include "platform/resources.h"
#include "platform/temp_dir.h"
#include "tools/content_checker.h"
#include "tools/content_problems.h"

namespace {

TEST(StringTableCheckerTest, LintAndTheGameReadEveryLineAlike) {
    TempDir dir;
    const std::string previous = Platform::Resources::Root();
    std::filesystem::create_directories(dir / "Localization");
    WriteFile(dir / "Localization/English.txt",
              "menu.title=Quiz = Run\n"
              "two==lead\n"
              "dup=first\n"
              "dup=second\n"
              "break=a\\nb\n"
              "empty=\n"
              "no equals sign");
    Platform::Resources::SetRoot(dir.path.string());
    Platform::DeviceLanguage::Set("English");
    I18N::ResetForTests();

    const auto lint = Tools::StringTableChecker::ShownTexts("English");
    EXPECT_EQ(lint.at("menu.title"), "Quiz = Run");  // the first "=" splits, the rest is text
    EXPECT_EQ(lint.at("two"), "=lead");
    EXPECT_EQ(lint.at("dup"), "first");
    EXPECT_EQ(lint.at("break"), "a\nb");
    EXPECT_EQ(lint.count("no equals sign"), 0u);
    for (const char* key : {"menu.title", "two", "dup", "break", "empty", "no equals sign"}) {
        const auto game = I18N::GetInst()->GetValue(key);
        const auto it = lint.find(key);
        ASSERT_EQ(game.has_value(), it != lint.end()) << key;
        if (game) {
            EXPECT_EQ(StringTable::Shown(*game), it->second) << key;
        }
    }
    I18N::ResetForTests();
    Platform::Resources::SetRoot(previous);
}

}  // namespace
