#include "tools/door_vocabulary.h"

#include <array>

namespace Tools {
namespace {

constexpr std::array<const char*, DoorVocabulary::kColours> kColourNames = {"white", "red", "yellow", "blue", "green"};
constexpr std::array<const char*, 4> kPositionNames = {"up", "right", "down", "left"};

using Words = std::vector<DoorVocabulary::Word>;

const Words kEnglishColours = {{"white", 0}, {"red", 1}, {"yellow", 2}, {"blue", 3}, {"green", 4}};
const Words kChineseColours = {{"白", 0}, {"红", 1}, {"黄", 2}, {"蓝", 3}, {"绿", 4}};
const Words kEnglishPlaces = {{"top", 1}, {"right", 2}, {"bottom", 3}, {"left", 4}};
const Words kChinesePlaces = {{"上面", 1}, {"右边", 2}, {"下面", 3}, {"左边", 4}};
const Words kEnglishDirections = {{"up", 1}, {"right", 2}, {"down", 3}, {"left", 4}};
const Words kChineseDirections = {{"上", 1}, {"右", 2}, {"下", 3}, {"左", 4}};
const Words kEnglishNumbers = {{"one", 1}, {"two", 2}, {"three", 3}, {"four", 4}};
const Words kChineseNumbers = {{"一", 1}, {"两", 2}, {"二", 2}, {"三", 3}, {"四", 4}};

}  // namespace

std::optional<int> DoorVocabulary::ColourOf(std::string_view name) {
    for (int c = 0; c < kColours; ++c)
        if (name == kColourNames[static_cast<size_t>(c)]) return c;
    return std::nullopt;
}

std::string DoorVocabulary::ColourName(int code) {
    return code >= 0 && code < kColours ? kColourNames[static_cast<size_t>(code)] : "no colour";
}

std::optional<int> DoorVocabulary::PositionOf(std::string_view name) {
    for (int d = 1; d <= 4; ++d)
        if (name == kPositionNames[static_cast<size_t>(d - 1)]) return d;
    return std::nullopt;
}

std::string DoorVocabulary::PositionName(int door) {
    return door >= 1 && door <= 4 ? kPositionNames[static_cast<size_t>(door - 1)] : "nowhere";
}

int DoorVocabulary::Opposite(int door) { return (door + 1) % 4 + 1; }

int DoorVocabulary::CodeOf(char16_t c) { return c >= u'0' && c <= u'4' ? c - u'0' : -1; }

const Words& DoorVocabulary::ColourWords(TextLanguage language) {
    return language == TextLanguage::English ? kEnglishColours : kChineseColours;
}
const Words& DoorVocabulary::PlaceWords(TextLanguage language) {
    return language == TextLanguage::English ? kEnglishPlaces : kChinesePlaces;
}
const Words& DoorVocabulary::DirectionWords(TextLanguage language) {
    return language == TextLanguage::English ? kEnglishDirections : kChineseDirections;
}
const Words& DoorVocabulary::NumberWords(TextLanguage language) {
    return language == TextLanguage::English ? kEnglishNumbers : kChineseNumbers;
}

// Both texts write a number of rooms in digits, as the counter shows it; two digits before one.
const Words& DoorVocabulary::RoomCountWords() {
    static const Words words = [] {
        Words out;
        for (int n = 99; n >= 1; --n) out.push_back({std::to_string(n), n});
        return out;
    }();
    return words;
}

}  // namespace Tools
