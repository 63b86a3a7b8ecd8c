#pragma once
// The one reader of the string tables' text, shared by the game (I18N) and the content checker, so
// that both read every line alike: lines split at each line feed, a line's key ends at its first "="
// and all after it is the text (a second "=" is text too); a text's "\n" (a backslash and an n) becomes
// a line break only when a label shows it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

class StringTable {
public:
    struct Line {
        size_t number = 0;       // from 1
        std::string_view whole;  // as the file holds it, without its line feed
        bool hasSeparator = false;
        std::string_view key, text;  // when it has one: before and after the first "="
    };

    // Every line of `text`, empty ones included (n line feeds give n + 1 lines).
    static std::vector<Line> Lines(std::string_view text);
    // Key to text, as the game looks them up: a line without "=" gives nothing, a repeated key keeps
    // its first text.
    static std::map<std::string, std::string> Texts(std::string_view text);
    // A text as a label shows it: each backslash-n a line break.
    static std::string Shown(std::string_view text);
};
