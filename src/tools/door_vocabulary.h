#pragma once
// The words the content has for doors: the five colours by their door codes (0 white, 1 red, 2 yellow,
// 3 blue, 4 green) and the four places by their door numbers (1 up, 2 right, 3 down, 4 left), as the
// rule language spells them and as the two texts say them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tools {

enum class TextLanguage { English, Chinese };

class DoorVocabulary {
public:
    static constexpr int kColours = 5;

    // "white", "red", "yellow", "blue", "green": the door code, or nullopt.
    static std::optional<int> ColourOf(std::string_view name);
    static std::string ColourName(int code);
    // "up", "right", "down", "left": the door number, or nullopt.
    static std::optional<int> PositionOf(std::string_view name);
    static std::string PositionName(int door);
    // The door across the room: 1 and 3, 2 and 4.
    static int Opposite(int door);
    // The colour code a door shows for a character of `color`, or -1 for any other character (such a
    // door keeps whatever colour the room before it left).
    static int CodeOf(char16_t c);

    struct Word {
        std::string text;
        int value;  // a colour code, a door number or a count
    };
    // What a plain form's placeholders match, longest first where one word starts another.
    static const std::vector<Word>& ColourWords(TextLanguage language);     // red, 红
    static const std::vector<Word>& PlaceWords(TextLanguage language);      // top, 上面
    static const std::vector<Word>& DirectionWords(TextLanguage language);  // up, 上
    static const std::vector<Word>& NumberWords(TextLanguage language);     // two, 两
    static const std::vector<Word>& RoomCountWords();                       // 1 to 99, in digits
};

}  // namespace Tools
