#pragma once
// Every text the game can draw, for the web build's font subset: the labels of both scenes as they are
// built in the device language (run it once per language), the string tables, every string of the
// content files, the native advertisement's sample texts and printable ASCII (counters, numbers).
// A font that lacks a glyph for one of their characters draws a box in its place without any error,
// so a subset is checked against the same list (`quizrun texts --font FILE`).
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace App {

struct GameText {
    std::string source;  // where it comes from: "MainMenu Canvas/btnGetHeart/Text", "Datas/level1.json"
    std::string text;    // UTF-8
};

class TextInventory {
public:
    // Builds the scenes (call it in a process where no game runs), reads the files under the resource
    // root. A scene that cannot be built or a file that cannot be read is named in `problems`.
    static std::vector<GameText> Collect(std::vector<std::string>& problems);

    // The code points of `text` that `hasGlyph` lacks (line feeds, tabs and other controls are never
    // drawn and are skipped), each once, in order of appearance.
    static std::vector<char32_t> Missing(const std::string& text, const std::function<bool(char32_t)>& hasGlyph);

    // `quizrun texts`: one JSON line per text on `out` ({"source":..., "text":...}); with `fontPath`,
    // checks instead that the font (face 0) has every character, one line per missing one on `err`
    // naming the text and the character. Exit status 0, or 1 on any problem.
    static int Run(const std::string& fontPath, std::ostream& out, std::ostream& err);

    // "U+4E2D 中".
    static std::string Describe(char32_t codepoint);
};

}  // namespace App
