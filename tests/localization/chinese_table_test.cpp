// The Chinese table's punctuation: after a Chinese character a question mark, an exclamation mark, a
// comma, a colon or a semicolon is the full-width one ("复活？", not "复活?"), as Chinese is set.
#include <gtest/gtest.h>

#include <string>

#include "platform/resources.h"
#include "platform/utf16.h"
#include "support/game_reset.h"

namespace {

bool Chinese(char16_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF); }

TEST(ChineseTable, PunctuationAfterAChineseCharacterIsFullWidth) {
    TestSupport::FreshProcess();
    const auto table = Platform::Resources::LoadText("Localization/ChineseSimplified");
    ASSERT_TRUE(table);
    EXPECT_NE(table->find("level.panelGameOver.title=复活？"), std::string::npos);
    size_t start = 0, line = 1;
    while (start < table->size()) {
        size_t end = table->find('\n', start);
        if (end == std::string::npos) end = table->size();
        const std::string text = table->substr(start, end - start);
        const std::u16string units = Platform::ToUtf16(text.substr(text.find('=') + 1));
        for (size_t i = 1; i < units.size(); ++i)
            EXPECT_FALSE(Chinese(units[i - 1]) && std::u16string(u"?!,:;").find(units[i]) != std::u16string::npos)
                << "line " << line << ": " << text;
        start = end + 1;
        ++line;
    }
}

}  // namespace
