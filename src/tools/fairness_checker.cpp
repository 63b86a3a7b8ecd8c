#include "tools/fairness_checker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <tuple>

#include "platform/utf16.h"
#include "tools/text_forms.h"

namespace Tools {
namespace {

// 5 -> "5", 5.5 -> "5.5", 13.75 -> "13.75".
std::string Number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    std::string s = buffer;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

bool IsPunctuation(char32_t c) {
    if (c < 0x80) return !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    return (c >= 0x2000 && c <= 0x206F) ||  // general punctuation: dashes, quotes, ellipsis, spaces
           (c >= 0x3000 && c <= 0x303F) ||  // CJK symbols and punctuation: 。、「」
           (c >= 0xFE30 && c <= 0xFE4F) ||  // CJK compatibility forms
           (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
           (c >= 0xFF5B && c <= 0xFF65) ||  // fullwidth ！，：？ and the like
           c == 0x00A0 || c == 0x00B7;
}

}  // namespace

size_t FairnessChecker::EnglishWords(std::string_view text) {
    const std::string normal = TextForms::Normalise(TextLanguage::English, text);
    if (normal.empty()) return 0;
    return static_cast<size_t>(std::count(normal.begin(), normal.end(), ' ')) + 1;
}

size_t FairnessChecker::ChineseCharacters(std::string_view text) {
    const std::u16string units = Platform::ToUtf16(TextForms::Normalise(TextLanguage::Chinese, text));
    size_t count = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size()) c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        if (!IsPunctuation(c)) ++count;
    }
    return count;
}

void FairnessChecker::CheckLevels(const std::string& levelFile, const std::vector<CheckedLevel>& levels,
                                  const std::map<std::string, CheckedTopicFile>& files) {
    // A file that several levels play is read against the shortest of their times.
    std::map<std::string, const CheckedLevel*> fastest;
    for (const CheckedLevel& level : levels) {
        const auto it = files.find(level.topicResource);
        if (it == files.end()) continue;
        if (level.number > 0) {
            size_t topics = 0;
            for (const CheckedTopic& t : it->second.topics) topics += t.IsContinuation() ? 0 : 1;
            if (topics < kMinTopics)
                problems.push_back({levelFile, level.entry,
                                    "plays " + std::to_string(topics) + (topics == 1 ? " topic" : " topics") + " (from " +
                                        it->second.file + ", continuation entries not counted): a level needs at least " +
                                        std::to_string(kMinTopics)});
        }
        if (!level.time) continue;
        const CheckedLevel*& best = fastest[level.topicResource];
        if (best == nullptr || *level.time < *best->time) best = &level;
    }
    for (const auto& [resource, level] : fastest) CheckReading(files.at(resource), *level);
    std::set<std::string> seen;
    for (const CheckedLevel& level : levels)
        if (const auto it = files.find(level.topicResource); it != files.end() && seen.insert(level.topicResource).second)
            CheckRepeats(it->second);
}

void FairnessChecker::CheckReading(const CheckedTopicFile& file, const CheckedLevel& level) {
    const double seconds = *level.time;
    const std::string gives = "level " + std::to_string(level.number) + "'s " + Number(seconds) +
                              (seconds == 1.0 ? " second" : " seconds") + " give";
    for (const CheckedTopic& t : file.topics) {
        if (t.IsContinuation()) continue;
        const size_t words = EnglishWords(t.englishTopic);
        const double wordLimit = seconds * kEnglishWordsPerSecond;
        if (static_cast<double>(words) > wordLimit + 1e-9)
            problems.push_back({file.file, t.entry,
                                "the English text has " + std::to_string(words) + " words, more than the " + Number(wordLimit) +
                                    " that " + gives + " (" + Number(kEnglishWordsPerMinute) + " a minute, in " +
                                    Number(kReadingShare * 100) + " % of the time)"});
        const size_t characters = ChineseCharacters(t.topic);
        const double characterLimit = seconds * kChineseCharactersPerSecond;
        if (static_cast<double>(characters) > characterLimit + 1e-9)
            problems.push_back({file.file, t.entry,
                                "the Chinese text has " + std::to_string(characters) + " characters, more than the " +
                                    Number(characterLimit) + " that " + gives + " (" + Number(kChineseCharactersPerMinute) +
                                    " a minute, in " + Number(kReadingShare * 100) + " % of the time; punctuation not counted)"});
    }
}

void FairnessChecker::CheckRepeats(const CheckedTopicFile& file) {
    std::map<std::string, const CheckedTopic*> english, chinese;
    for (const CheckedTopic& t : file.topics) {
        if (t.IsContinuation()) continue;
        for (auto [seen, language, text] :
             {std::tuple{&english, TextLanguage::English, &t.englishTopic}, std::tuple{&chinese, TextLanguage::Chinese, &t.topic}}) {
            const std::string normal = TextForms::Normalise(language, *text);
            if (normal.empty()) continue;
            const auto [it, first] = seen->emplace(normal, &t);
            if (!first)
                problems.push_back({file.file, t.entry,
                                    std::string("has the same ") + (language == TextLanguage::English ? "English" : "Chinese") +
                                        " text as " + it->second->entry + ": a level asks each question once"});
        }
    }
}

void FairnessChecker::CheckWorlds(const std::string& worldFile, const std::vector<CheckedWorld>& worlds, size_t levelCount) {
    for (const CheckedWorld& w : worlds) {
        if (w.number == 0) continue;  // the first world is open from the start
        // Before world w opens, the player can finish levels 0 to 3w: each counts once in each total.
        const size_t last = std::min(kLevelsPerWorld * w.number, levelCount == 0 ? 0 : levelCount - 1);
        const int64_t most = levelCount == 0 ? 0 : static_cast<int64_t>(last + 1);
        for (auto [name, need] : {std::pair{"silver", w.conditionSilver}, std::pair{"gold", w.conditionGold}})
            if (need > most)
                problems.push_back({worldFile, w.entry,
                                    "needs " + std::to_string(need) + " " + name + ", but the levels before it (0 to " +
                                        std::to_string(last) + ") give at most " + std::to_string(most)});
    }
}

}  // namespace Tools
