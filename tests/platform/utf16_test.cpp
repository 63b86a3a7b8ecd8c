#include "platform/utf16.h"

#include <gtest/gtest.h>

using Platform::ToUtf16;
using Platform::ToUtf8;

TEST(Utf16, CountsCodeUnitsAndRoundTrips) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"Go up\\n", u"Go up\\n"},
        {"向上走", u"向上走"},                          // three bytes, one unit each
        {"é", u"\u00E9"},                               // two bytes, one unit
        {"\xF0\x9F\x98\x80!", u"\U0001F600!"},          // four bytes, a surrogate pair
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},            // the last code point
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
    EXPECT_EQ(ToUtf16("\xF0\x9F\x98\x80").size(), 2u);
}

TEST(Utf16, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"truncated at the end", "a\xE4\xB8", u"a\uFFFD"},
        {"truncated before ASCII", "\xE4\xB8" "A", u"\uFFFDA"},
        {"truncated four-byte", "\xF0\x9F\x98x", u"\uFFFDx"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead byte", "\xFF" "b", u"\uFFFDb"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToUtf16(c.utf8), c.utf16) << c.name;
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b'}), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(ToUtf8(std::u16string{char16_t(0xDC00), char16_t(0xD83D)}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}
