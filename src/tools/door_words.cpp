#include "tools/door_words.h"

#include <algorithm>
#include <cctype>

#include "tools/fact_table.h"
#include "tools/text_forms.h"

namespace Tools {
namespace {

std::string LowerAscii(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Blanks every occurrence of each word (longest first), so that nothing inside it is read.
void Mask(std::string& text, const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        if (word.empty()) continue;
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            text.replace(at, word.size(), std::string(word.size(), ' '));
    }
}

}  // namespace

DoorWords::DoorWords(std::vector<std::string> chineseNonWords, const FactTable& facts) {
    masked[1] = std::move(chineseNonWords);
    for (const Fact& fact : facts.facts()) {
        for (const std::string& name : fact.english) masked[0].push_back(LowerAscii(name));
        for (const std::string& name : fact.chinese) masked[1].push_back(name);
    }
    for (auto& list : masked)
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
}

DoorWords::Named DoorWords::Find(TextLanguage language, std::string_view original) const {
    Named named;
    if (language == TextLanguage::English) {
        std::string text = LowerAscii(TextForms::Normalise(language, original));
        Mask(text, masked[0]);
        for (size_t at = 0; at < text.size();) {
            if (!std::isalpha(static_cast<unsigned char>(text[at]))) {
                ++at;
                continue;
            }
            size_t end = at;
            while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
            const std::string word = text.substr(at, end - at);
            at = end;
            for (const auto& w : DoorVocabulary::ColourWords(language))
                if (w.text == word) named.colours.insert(w.value);
            for (const auto* words : {&DoorVocabulary::PlaceWords(language), &DoorVocabulary::DirectionWords(language)})
                for (const auto& w : *words)
                    if (w.text == word) named.places.insert(w.value);
        }
        return named;
    }
    std::string text = TextForms::Normalise(language, original);
    Mask(text, masked[1]);
    for (const auto& w : DoorVocabulary::ColourWords(language))
        if (text.find(w.text) != std::string::npos) named.colours.insert(w.value);
    for (const auto& w : DoorVocabulary::DirectionWords(language))
        if (text.find(w.text) != std::string::npos) named.places.insert(w.value);
    return named;
}

std::string DoorWords::Describe(const Named& named) {
    std::vector<std::string> parts;
    for (int c : named.colours) parts.push_back(DoorVocabulary::ColourName(c));
    std::string places;
    std::vector<int> list(named.places.begin(), named.places.end());
    for (size_t i = 0; i < list.size(); ++i) {
        static const char* const kPlaces[] = {"", "top", "right", "bottom", "left"};
        places += (i == 0 ? "" : i + 1 == list.size() ? " and " : ", ") + std::string(kPlaces[list[i]]);
    }
    if (!places.empty()) parts.push_back("the " + places + (list.size() == 1 ? " door" : " doors"));
    if (parts.empty()) return "no colour and no place";
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return out;
}

}  // namespace Tools
