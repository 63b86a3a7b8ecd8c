#pragma once
// Whether the content is fair to play: every text can be read in its level's time (2.5 English words
// or 5 Chinese characters a second), every level but the tutorial has at least 10 topics and no text
// twice, and every world's conditions can be met by the levels before it.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/checked_content.h"

namespace Tools {

class FairnessChecker {
public:
    static constexpr double kEnglishWordsPerSecond = 2.5;
    static constexpr double kChineseCharactersPerSecond = 5.0;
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
