// The forms of the later worlds read with the game's content guide: negations and opposites that stack
// (one "not" too few or too many sends the player through the wrong door), and the things everyone knows
// go up or down (rain falls, smoke rises), the symbols doors carry, the rooms-to-go counter, counting one
// colour's doors, what the room before showed and the numbers everyone knows. Each text must read one
// way only, in each language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/content_checker.h"
#include "tools/content_guide.h"
#include "support/shipped_guide.h"
#include "scenes/sprites.h"
#include "tools/text_forms.h"

namespace {

using Tools::ContentGuide;
using Tools::TextLanguage;

const ContentGuide& Guide() { return TestSupport::ShippedGuide(); }

struct Case {
    TextLanguage language;
    const char* text;
    const char* rule;  // "" when the text has no plain form
    const char* nextRule = "";
};

// Each text reads one way, to its rule, or (with an empty rule) not at all.
template <size_t N>
void ExpectReadings(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto readings = Guide().forms.ReadingsOf(c.language, c.text);
        if (*c.rule == '\0') {
            EXPECT_TRUE(readings.empty()) << readings.front().rule;
            continue;
        }
        ASSERT_EQ(readings.size(), 1u) << "a text that reads two ways";
        EXPECT_EQ(readings.front().rule, c.rule);
        EXPECT_EQ(readings.front().nextRule, c.nextRule);
    }
}

TEST(LaterWorldFormsTest, StackedNegationsAndOppositesReadToTheDoorTheyLeave) {
    const auto E = TextLanguage::English, C = TextLanguage::Chinese;
    const Case cases[] = {
        // Two nots make a yes: the red doors, and waiting where there is none.
        {E, "Don't take a door that isn't red.", "any:colour:red:else:wait"},
        {C, "别走不是红色的门。", "any:colour:red:else:wait"},
        {E, "Don't take a door that isn't\\nthe colour of milk.", "any:colour:white:else:wait"},
        {C, "别走不是牛奶颜色的门。", "any:colour:white:else:wait"},
        {E, "Don't take a red door.", "not:colour:red:else:wait"},  // one not is still a not
        {E, "Any door but the ones that aren't blue.", "any:colour:blue"},
        {C, "除了不是蓝色的门，哪扇都行。", "any:colour:blue"},
        {E, "Any door but the blue one.", "not:colour:blue"},
        {E, "Don't wait, and don't take a yellow door.", "not:colour:yellow"},
        {C, "别等，也别走黄色的门。", "not:colour:yellow"},
        {E, "Don't skip the red door.", "colour:red"},
        {C, "别跳过红色的门。", "colour:red"},
        {E, "Don't avoid the left door.", "position:left"},
        {C, "别避开左边的门。", "position:left"},
        // Across and back again is where one started.
        {E, "Take the door opposite the door\\nopposite the white one.", "colour:white"},
        {C, "走白色的门对面的\\n对面那扇门。", "colour:white"},
        {E, "Take the door opposite the white one.", "opposite:colour:white"},
        {E, "Go opposite the door opposite the bottom door.", "position:down"},
        {C, "走下面那扇门对面的对面那扇门。", "position:down"},
        // They stand in conditions, fallbacks and bound pairs like any instruction.
        {E, "Top red? Don't skip the green door. Else wait.", "if:position:up=red:colour:green:else:wait"},
        {C, "上面红就别跳过绿色的门，否则等。", "if:position:up=red:colour:green:else:wait"},
        {E, "Don't skip the white door.\\nNone? Take the odd one out.", "colour:white:else:count:1"},
        {C, "别跳过白门；没有就走不一样的那扇。", "colour:white:else:count:1"},
        {E, "Don't avoid the left door now. Next: go up.", "position:left", "position:up"},
        {C, "现在别避开左边的门。下一间往上走。", "position:left", "position:up"},
        {E, "Don't skip a red door.", ""},  // "skip" takes the one door of a colour, never "a" door
    };
    ExpectReadings(cases);
}

TEST(LaterWorldFormsTest, ThingsThatGoUpOrDownReadAsThatDirection) {
    const auto E = TextLanguage::English, C = TextLanguage::Chinese;
    const Case cases[] = {
        {E, "Go the way rain falls.", "position:down"},
        {C, "往雨落的方向走。", "position:down"},
        {E, "Go the way an apple falls.", "position:down"},
        {C, "往苹果落地的方向走。", "position:down"},
        {E, "Go the way smoke rises.", "position:up"},
        {C, "往烟升起的方向走。", "position:up"},
        {E, "Go the way a rocket flies.", "position:up"},
        {C, "往火箭升空的方向走。", "position:up"},
        {E, "Don't go the way rain falls.", "not:position:down:else:wait"},
        {C, "别往雨落的方向走。", "not:position:down:else:wait"},
        {E, "Go the way steam rises. None? Wait.", "position:up:else:wait"},
        {C, "往热气升起的方向走。没有就等。", "position:up:else:wait"},
        {E, "Top blue? Go the way rain falls. Else wait.", "if:position:up=blue:position:down:else:wait"},
        {C, "上面蓝就往雨落的方向走，否则等。", "if:position:up=blue:position:down:else:wait"},
        {E, "Go the way rain falls now. Next: wait.", "position:down", "wait"},
        {C, "现在往雨落的方向走。下一间等。", "position:down", "wait"},
        // Against the way a thing goes is the other door.
        {E, "Go against the way rain falls.", "position:up"},
        {C, "往雨落的反方向走。", "position:up"},
        {E, "Go against the way smoke rises.", "position:down"},
        {C, "往烟升起的反方向走。", "position:down"},
        {E, "Go against the way rain falls. None? Wait.", "position:up:else:wait"},
        // Nothing everyone agrees on: a leaf drifts, a bird flies any way.
        {E, "Go the way a bird flies.", ""},
        {C, "往鸟飞的方向走。", ""},
    };
    ExpectReadings(cases);
}

// "No top door? Go down. Else take it.": the door asked about when it is there, the fallback only when it
// is missing (read the other way round, a room with a top door would send the player down).
TEST(LaterWorldFormsTest, AMissingDoorQuestionTakesThatDoorWhenItIsThere) {
    const auto E = TextLanguage::English, C = TextLanguage::Chinese;
    const Case cases[] = {
        {E, "No top door? Go down. Else take it.", "position:up:else:position:down"},
        {C, "没有上面的门？往下走；有就走它。", "position:up:else:position:down"},
        {C, "上面没有门就往左，有就走它。", "position:up:else:position:left"},
        {E, "No left door? Take the\\nodd one out. Else take it.", "position:left:else:count:1"},
        {E, "No right door? Wait. Else take it.", "position:right:else:wait"},
        {E, "One door is missing.\\nTake the one across from it.", "opposite:hidden"},
        {C, "少了一扇门，走它对面那扇。", "opposite:hidden"},
        {E, "Go across from the missing door now. Next: go up.", "opposite:hidden", "position:up"},
        {E, "No top door? Go down. Else go left.", ""},  // "take it" names the door asked about; no other
    };
    ExpectReadings(cases);
}

// A symbol names the colour whose doors the game draws it on: the guide's words and the scenes' table of
// door symbols must agree, or a "take the door with the cross" topic would be proven against a door the
// player never sees a cross on.
TEST(LaterWorldFormsTest, ADoorSymbolReadsAsTheColourWhoseDoorsCarryIt) {
    struct Symbol {
        const char* english;
        const char* chinese;
        int code;  // the door code the scenes draw it on
        const char* picture;
    };
    const Symbol symbols[] = {
        {"circle", "圆圈", 0, "Texture/symbol_circle"}, {"square", "方块", 1, "Texture/symbol_square"},
        {"bar", "竖条", 2, "Texture/symbol_bar"},       {"diamond", "菱形", 3, "Texture/symbol_diamond"},
        {"cross", "十字", 4, "Texture/symbol_cross"},
    };
    for (const Symbol& s : symbols) {
        SCOPED_TRACE(s.english);
        EXPECT_EQ(std::string(Scenes::Sprites::kDoorSymbols[s.code]), s.picture);
        const std::string colour = "colour:" + Tools::DoorVocabulary::ColourName(s.code);
        const auto english = Guide().forms.ReadingsOf(TextLanguage::English, std::string("Take the door with the ") + s.english + ".");
        const auto chinese = Guide().forms.ReadingsOf(TextLanguage::Chinese, std::string("走有") + s.chinese + "的门。");
        ASSERT_EQ(english.size(), 1u);
        ASSERT_EQ(chinese.size(), 1u);
        EXPECT_EQ(english.front().rule, colour);
        EXPECT_EQ(chinese.front().rule, colour);
    }
    const auto E = TextLanguage::English, C = TextLanguage::Chinese;
    const Case cases[] = {
        {E, "Don't take the door with the cross.", "not:colour:green:else:wait"},
        {C, "别走有十字的门。", "not:colour:green:else:wait"},
        {E, "Any door but the door with the circle.", "not:colour:white"},
        {C, "除了有圆圈的门，哪扇都行。", "not:colour:white"},
        {E, "Take the door opposite the one with the bar.", "opposite:colour:yellow"},
        {C, "走有竖条的门对面的那扇门。", "opposite:colour:yellow"},
        {E, "Does the top door show a cross? Go down. Else wait.", "if:position:up=green:position:down:else:wait"},
        {C, "上面的门有十字就往下，否则等。", "if:position:up=green:position:down:else:wait"},
        {E, "Take the door with the square now. Next: wait.", "colour:red", "wait"},
        // Without is a second not: the doors that carry the symbol, and waiting when none does.
        {E, "Don't take a door without a cross.", "any:colour:green:else:wait"},
        {C, "别走没有十字的门。", "any:colour:green:else:wait"},
        {E, "Don't skip the door with the square.", "colour:red"},
        {C, "别跳过有方块的门。", "colour:red"},
        {E, "Take the door with the star.", ""},  // no door carries one
    };
    ExpectReadings(cases);
}

// On a side wall the runner sees a door edge-on, and a diamond narrows there into something very like a
// bar: a shipped topic that asks for a bar or a diamond shows neither a yellow nor a blue door on the
// right or the left.
TEST(LaterWorldFormsTest, CountersCountsMemoriesAndNumbersReadToTheirConditions) {
    const auto E = TextLanguage::English, C = TextLanguage::Chinese;
    const Case cases[] = {
        // The counter over the top door, by its parity and against a number.
        {E, "Counter odd? Go up. Else go down.", "if:left=odd:position:up:else:position:down"},
        {C, "计数器是单数就往上，否则往下。", "if:left=odd:position:up:else:position:down"},
        {E, "Fewer than 12 rooms to go? Wait. Else go left.", "if:left<12:wait:else:position:left"},
        {C, "剩余房间少于12间吗？是就等，否则往左。", "if:left<12:wait:else:position:left"},
        {E, "More rooms to go than a week has days? Go up. Else wait.", "if:left>7:position:up:else:wait"},
        {C, "剩余房间比一星期的天数多就往上，否则等。", "if:left>7:position:up:else:wait"},
        // "Left" is a direction: a counter of rooms "left" is no form, so no text asks it that way.
        {E, "Rooms left odd? Go up. Else go down.", ""},
        // Exactly so many doors of one colour, none among them; a hidden door is not counted.
        {E, "Count the red doors. Two? Go up. Else go down.", "if:count:red=2:position:up:else:position:down"},
        {C, "数一数红门。两扇就往上，否则往下。", "if:count:red=2:position:up:else:position:down"},
        {E, "No green door? Wait. Else take the red door.", "if:count:green=0:wait:else:colour:red"},
        {C, "没有绿门就等，否则走红色的门。", "if:count:green=0:wait:else:colour:red"},
        {E, "Two red doors? Go up. Else go down.", ""},  // two at least, or exactly two: not said
        // The numbers: a count of doors sharing a colour, or of one colour's doors.
        {E, "A colour on as many doors as a bike has wheels: take one.", "count:2"},
        {C, "同色门和自行车的轮子一样多：走一扇。", "count:2"},
        {E, "As many blue doors as a cat has legs? Wait. Else go down.", "if:count:blue=4:wait:else:position:down"},
        {C, "蓝门和猫的腿一样多就等，否则往下。", "if:count:blue=4:wait:else:position:down"},
        // What the room before showed, for the second room of a pair.
        {E, "Remember where the red door is. Go down now. Next, go there.", "position:down", "was:colour:red"},
        {C, "记住红门在哪。现在往下；下一间去那边。", "position:down", "was:colour:red"},
        {E, "Take the blue door now. Next room: take a door the colour the top door was.", "colour:blue", "was:position:up"},
        {C, "现在走蓝色的门；下一间走刚才上面门的颜色。", "colour:blue", "was:position:up"},
    };
    ExpectReadings(cases);
}

// Across the whole game an English text stands at most twice: a player meets new puzzles, not old
// ones again.
TEST(LaterWorldFormsTest, NoShippedEnglishTextStandsMoreThanTwice) {
    namespace fs = std::filesystem;
    const fs::path datas = fs::path(QUIZRUN_CONTENT_GUIDE).parent_path() / ".." / "assets" / "Datas";
    std::ifstream levelsFile(datas / "LevelData.json");
    const auto levels = nlohmann::json::parse(levelsFile);
    std::map<std::string, std::vector<std::string>> where;
    for (const auto& level : levels["levelDataList"]) {
        const std::string file = level["topicData"];
        std::ifstream topicsFile(datas / (file + ".json"));
        for (const auto& topic : nlohmann::json::parse(topicsFile)["topicDataList"])
            if (topic["englishTopic"] != "[]") where[topic["englishTopic"]].push_back(file);
    }
    for (const auto& [text, files] : where) EXPECT_LE(files.size(), 2u) << text << " stands in " << testing::PrintToString(files);
}

TEST(LaterWorldFormsTest, ShippedTopicsAskingForABarOrADiamondKeepBothOffTheSideWalls) {
    namespace fs = std::filesystem;
    const fs::path datas = fs::path(QUIZRUN_CONTENT_GUIDE).parent_path() / ".." / "assets" / "Datas";
    std::ifstream levelsFile(datas / "LevelData.json");
    const auto levels = nlohmann::json::parse(levelsFile);
    int asked = 0;
    for (const auto& level : levels["levelDataList"]) {
        std::ifstream topicsFile(datas / (level["topicData"].get<std::string>() + ".json"));
        const auto topics = nlohmann::json::parse(topicsFile);
        for (const auto& topic : topics["topicDataList"]) {
            const std::string text = topic["englishTopic"], color = topic["color"], hidden = topic["noDoors"];
            if (text.find(" bar") == std::string::npos && text.find(" diamond") == std::string::npos) continue;
            ++asked;
            for (const int side : {2, 4}) {
                const bool shown = hidden == "[]" || hidden.find(char('0' + side)) == std::string::npos;
                const char code = color[static_cast<size_t>(side)];
                EXPECT_FALSE(shown && (code == '2' || code == '3'))
                    << level["topicData"] << " id " << topic["id"] << ": door " << side << " shows code " << code;
            }
        }
    }
    EXPECT_GT(asked, 0) << "no topic asks for a bar or a diamond";
}

}  // namespace
