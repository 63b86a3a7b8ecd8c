#pragma once
// Whether the content is fair to play: every text can be read in the same share of its level's time in
// both languages, at the reading rates of one study that measured both on equal texts (the
// International Reading Speed Texts: 228 English words and 255 Chinese characters a minute), every
// level but the tutorial has at least 10 topics and no text twice, and every world's conditions can be
// met by the levels before it.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/checked_content.h"

namespace Tools {

class FairnessChecker {
public:
    static constexpr double kEnglishWordsPerMinute = 228;
    static constexpr double kChineseCharactersPerMinute = 255;
    // The most of a countdown that reading a text may take: the rest is the player's to decide.
    static constexpr double kReadingShare = 0.9;
    static constexpr double kEnglishWordsPerSecond = kEnglishWordsPerMinute / 60 * kReadingShare;
    static constexpr double kChineseCharactersPerSecond = kChineseCharactersPerMinute / 60 * kReadingShare;
    static constexpr size_t kMinTopics = 10;
    static constexpr size_t kLevelsPerWorld = 3;

    explicit FairnessChecker(std::vector<ContentProblem>& problems) : problems(problems) {}

    // `files` by resource path ("Datas/level1"), as the levels name them.
    void CheckLevels(const std::string& levelFile, const std::vector<CheckedLevel>& levels,
                     const std::map<std::string, CheckedTopicFile>& files);
    void CheckWorlds(const std::string& worldFile, const std::vector<CheckedWorld>& worlds, size_t levelCount);

    // Words split at spaces, a line break counting as one.
    static size_t EnglishWords(std::string_view text);
    // Characters that are not punctuation or spaces.
    static size_t ChineseCharacters(std::string_view text);

private:
    std::vector<ContentProblem>& problems;

    void CheckReading(const CheckedTopicFile& file, const CheckedLevel& level);
    void CheckRepeats(const CheckedTopicFile& file);
};

}  // namespace Tools
