// Fair to play: a text readable in its level's time, ten topics a level, no text twice, a world's title
// and room, and conditions that the levels before a world can meet.
#include "tools/fairness_checker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tools/content_problems.h"

namespace {

using ContentTests::Expected;
using ContentTests::ExpectExactly;
using ContentTests::GoodContent;
using Tools::FairnessChecker;

const char* const kTopics = "Datas/topics.json";

struct Case {
    const char* name;
    std::function<void(GoodContent&)> change;
    std::vector<Expected> expected;
};

TEST(FairnessCheckerTest, EachUnfairnessIsNamedWithItsEntry) {
    const Case cases[] = {
        // The fixture's levels give six seconds: 20.52 English words, 22.95 Chinese characters (such long
        // texts have no plain form either).
        {"an English text of 20 words", [](GoodContent& c) {
             c.Topic(5)["englishTopic"] = "Wait until the time runs out,\\nand do not swipe at all, not even once, please, my friend, just wait.";
         }, {{kTopics, "topicDataList[4] (id 5)", "the English text of levels 1, 2 and 3 cannot be read"}}},
        {"an English text of 21 words",
         [](GoodContent& c) {
             c.Topic(5)["englishTopic"] = "Wait until the time runs out,\\nand do not swipe at all, not even once, please, my friend, just wait now.";
         },
         {{kTopics, "topicDataList[4] (id 5)",
           "the English text has 21 words, more than the 20.52 that level 1's 6 seconds give (228 a minute, in 90 % of the time)"},
          {kTopics, "topicDataList[4] (id 5)", "the English text of levels 1, 2 and 3 cannot be read"}}},
        {"a Chinese text of 22 characters and its punctuation", [](GoodContent& c) {
             c.Topic(5)["topic"] = "“等等等等等，等等等等等！\\n等等等等等？等等等等等：等等……”";
         }, {{kTopics, "topicDataList[4] (id 5)", "the Chinese text of levels 1, 2 and 3 cannot be read"}}},
        {"a Chinese text of 23 characters", [](GoodContent& c) { c.Topic(5)["topic"] = "等等等等等等等等等等等等等等等等等等等等等等等。"; },
         {{kTopics, "topicDataList[4] (id 5)",
           "the Chinese text has 23 characters, more than the 22.95 that level 1's 6 seconds give (255 a minute, in 90 % of the time"},
          {kTopics, "topicDataList[4] (id 5)", "the Chinese text of levels 1, 2 and 3 cannot be read"}}},
        {"a level with nine topics",
         [](GoodContent& c) {
             c.List().erase(c.List().size() - 1);
             c.List().erase(c.List().size() - 1);
         },
         {{"Datas/LevelData.json", "levelDataList[1] (id 1)", "plays 9 topics (from Datas/topics.json, continuation entries not counted): a level needs at least 10"},
          {"Datas/LevelData.json", "levelDataList[2] (id 2)", "plays 9 topics"},
          {"Datas/LevelData.json", "levelDataList[3] (id 3)", "plays 9 topics"}}},
        {"two topics with the same texts",
         [](GoodContent& c) {
             Platform::Json copy = c.Topic(2);
             copy["id"] = 12;
             c.Topic(12) = copy;
         },
         {{kTopics, "topicDataList[11] (id 12)", "has the same English text as topicDataList[1] (id 2)"},
          {kTopics, "topicDataList[11] (id 12)", "has the same Chinese text as topicDataList[1] (id 2)"}}},
        {"the same text with another line break", [](GoodContent& c) { c.Topic(12)["englishTopic"] = "Take the green\\ndoor."; },
         {{kTopics, "topicDataList[11] (id 12)", "has the same English text as topicDataList[1] (id 2)"},
          {kTopics, "topicDataList[11] (id 12)", "the two texts name different doors"},
          {kTopics, "topicDataList[11] (id 12)", "the English text (plain form \"{a}.\") reads as rule \"colour:green\""}}},
        {"a world without its title",
         [](GoodContent& c) { WriteFile(c.dir / "Localization/English.txt", "btn_OK=OK\nhint=Swipe\nsign=a = b"); },
         {{"Localization/English.txt", "", "has no key \"menu.world.name0\" (Localization/ChineseSimplified.txt has it), the title of world 0"}}},
        {"a world without its room", [](GoodContent& c) { std::filesystem::remove(c.dir / "Material/home/0.mat"); },
         {{"Material/home/0", "", "is missing: no .mat file for the room of Datas/WorldData.json worldDataList[0] (id 0)"}}},
        {"a topic whose answer is a hidden door", [](GoodContent& c) { c.Topic(7)["noDoors"] = "4"; },
         {{kTopics, "topicDataList[6] (id 7)", "result \"4\" names door 4, which noDoors \"4\" hides"},
          {kTopics, "topicDataList[6] (id 7)", "rule \"position:left\" names no door in this room: the left door is hidden"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoodContent content;
        c.change(content);
        ExpectExactly(content.Check(), c.expected);
    }
}

TEST(FairnessCheckerTest, AWorldNeedsNoMoreThanTheLevelsBeforeItGive) {
    struct WorldCase {
        size_t world;
        int64_t silver, gold;
        size_t levels;  // in the level list
        std::vector<Expected> expected;
    };
    const WorldCase cases[] = {
        {1, 4, 4, 7, {}},  // levels 0 to 3 give 4 of each
        {1, 5, 0, 7, {{"Datas/WorldData.json", "w", "needs 5 silver, but the levels before it (0 to 3) give at most 4"}}},
        {1, 0, 5, 7, {{"Datas/WorldData.json", "w", "needs 5 gold, but the levels before it (0 to 3) give at most 4"}}},
        {2, 7, 7, 10, {}},
        {2, 7, 0, 5, {{"Datas/WorldData.json", "w", "needs 7 silver, but the levels before it (0 to 4) give at most 5"}}},
        {0, 9, 9, 7, {}},  // the first world is open from the start
    };
    for (const WorldCase& c : cases) {
        SCOPED_TRACE("world " + std::to_string(c.world) + " after " + std::to_string(c.levels) + " levels");
        std::vector<Tools::ContentProblem> problems;
        FairnessChecker(problems).CheckWorlds("Datas/WorldData.json", {{c.world, "w", c.silver, c.gold}}, c.levels);
        ExpectExactly(problems, c.expected);
    }
}

// A topic file that several levels play is read in the shortest of their times, wherever that level
// stands in the list; each level plays the file in its own `time`, the countdown's shortest (the first
// topic's extra second and a bought half second only ever add to it).
TEST(FairnessCheckerTest, ASharedTopicFileIsReadInTheShortestTimeOfItsLevels) {
    Tools::CheckedTopicFile file{"Datas/shared.json", {}};
    for (int i = 0; i < 10; ++i) {
        Tools::CheckedTopic t;
        t.entry = "t" + std::to_string(i);
        t.englishTopic = "w" + std::to_string(i);
        t.topic = "字" + std::to_string(i);
        file.topics.push_back(t);
    }
    // Words enough for five seconds, too many for four.
    std::string text = "w";
    while (static_cast<double>(FairnessChecker::EnglishWords(text)) <= 4 * FairnessChecker::kEnglishWordsPerSecond) text += " w";
    ASSERT_LE(static_cast<double>(FairnessChecker::EnglishWords(text)), 5 * FairnessChecker::kEnglishWordsPerSecond);
    file.topics[3].englishTopic = text;
    const std::map<std::string, Tools::CheckedTopicFile> files = {{"Datas/shared", file}};
    for (size_t fast = 0; fast < 3; ++fast) {
        SCOPED_TRACE("the four-second level is level " + std::to_string(fast + 1));
        std::vector<Tools::CheckedLevel> levels;
        for (size_t n = 1; n <= 3; ++n)
            levels.push_back({n, "l" + std::to_string(n), n == fast + 1 ? 4.0 : n == 1 ? 6.0 : 5.0, "Datas/shared"});
        std::vector<Tools::ContentProblem> problems;
        FairnessChecker(problems).CheckLevels("Datas/LevelData.json", levels, files);
        const std::string level = "level " + std::to_string(fast + 1) + "'s 4 seconds";
        ExpectExactly(problems, {{"Datas/shared.json", "t3", level.c_str()}});
    }
}

TEST(FairnessCheckerTest, CountsWordsAtSpacesAndChineseCharactersWithoutPunctuation) {
    EXPECT_EQ(FairnessChecker::EnglishWords("Take the\\ndoor."), 3u);
    EXPECT_EQ(FairnessChecker::EnglishWords("  Don't   swipe!  "), 2u);
    EXPECT_EQ(FairnessChecker::EnglishWords(""), 0u);
    EXPECT_EQ(FairnessChecker::ChineseCharacters("走红色的门。"), 5u);
    EXPECT_EQ(FairnessChecker::ChineseCharacters("“等一下”，（好）！？：、……——\\n"), 4u);
    EXPECT_EQ(FairnessChecker::ChineseCharacters("走2号门"), 4u);  // a digit is read like a character
}

}  // namespace
