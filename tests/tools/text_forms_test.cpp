// The texts read with the game's content guide: the rule a plain form states, and the colours and
// places the two languages name.
#include "tools/text_forms.h"

#include <gtest/gtest.h>

#include "tools/content_checker.h"
#include "tools/content_guide.h"

namespace {

using Tools::ContentGuide;
using Tools::DoorWords;
using Tools::TextLanguage;

const ContentGuide& Guide() {
    static const ContentGuide guide = [] {
        std::vector<Tools::ContentProblem> problems;
        ContentGuide g = ContentGuide::Read(QUIZRUN_CONTENT_GUIDE, problems);
        EXPECT_TRUE(problems.empty()) << Tools::ContentChecker::Format(problems.front());
        return g;
    }();
    return guide;
}

struct ReadingCase {
    TextLanguage language;
    const char* text;
    const char* rule;      // "" when the text has no plain form
    const char* nextRule;  // "" when it speaks for one room
};

TEST(TextFormsTest, APlainFormStatesItsRule) {
    const auto E = TextLanguage::English, C = TextLanguage::Chinese;
    const ReadingCase cases[] = {
        {E, "Take the red door.", "colour:red", ""},
        {E, "TAKE THE RED DOOR.", "colour:red", ""},  // capitals do not matter
        {E, "Take the\\nred door.", "colour:red", ""},  // a line break is a space
        {E, "Take the  red door. ", "colour:red", ""},
        {C, "走红色的门。", "colour:red", ""},
        {C, "走红色\\n的门。", "colour:red", ""},
        {E, "Take the top door.", "position:up", ""},
        {C, "往下走。", "position:down", ""},
        {E, "Last room! Take the green door.", "colour:green", ""},  // a lead-in adds nothing
        {C, "最后一间！走绿色的门。", "colour:green", ""},
        {E, "Bananas are this colour.", "fact:bananas", ""},
        {E, "Leaves in summer are this colour.", "fact:summer-leaves", ""},  // the longer name first
        {E, "Leaves are this colour.", "fact:leaves", ""},
        {C, "夏天的树叶是这个颜色。", "fact:summer-leaves", ""},
        {E, "Not red, not yellow, not green.", "not:colour:red,colour:yellow,colour:green", ""},
        {E, "Two doors: take the one that isn't blue.", "not:colour:blue", ""},
        {E, "Is the left door blue? Then wait. If not, take the left door.", "if:position:left=blue:wait:else:position:left", ""},
        {E, "Take the blue door now,\\nthen the yellow door.", "colour:blue", "colour:yellow"},
        {C, "现在往右走，\\n下一间走绿色的门对面的门。", "position:right", "opposite:colour:green"},
        // The same placeholder twice means the same word.
        {E, "Take the blue door. No blue door? Then wait.", "colour:blue:else:wait", ""},
        {E, "Take the blue door. No red door? Then wait.", "", ""},
        {E, "Is the top door green? Then wait. If not, take the left door.", "", ""},
        {E, "Take the purple door.", "", ""},
        {E, "Take the red door", "", ""},  // the whole text, to its last mark
        {C, "走红色的门", "", ""},
        {E, "Ice is this colour.", "", ""},  // not a fact of the table
    };
    for (const ReadingCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto reading = Guide().forms.ReadingOf(c.language, c.text);
        if (*c.rule == '\0') {
            EXPECT_FALSE(reading) << reading->rule;
            continue;
        }
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->rule, c.rule);
        EXPECT_EQ(reading->nextRule, c.nextRule);
    }
}

TEST(TextFormsTest, BothLanguagesNameTheSameColoursAndPlaces) {
    struct Case {
        const char* english;
        const char* chinese;
        bool same;
    };
    const Case cases[] = {
        {"Go up now, then take the red door.", "现在往上走，下一间走红色的门。", true},  // 下一间 is the next room
        {"Swipe up to run through the top door.", "向上滑，穿过上面的门。", true},
        {"Tomatoes are this colour.", "西红柿是这个颜色。", true},  // a fact's name holds no colour
        {"Take a door whose colour\\na traffic light has too.", "走一扇门，它的颜色\\n红绿灯里也有。", true},
        {"Take a door whose colour is on two doors.", "走一扇颜色出现在两扇门上的门。", true},  // 门上: on the door
        {"Pandas are black and this colour.", "熊猫身上有黑色，\\n还有这个颜色。", true},
        {"Take the red door.", "走蓝色的门。", false},
        {"Take the top door.", "走下面的门。", false},
        {"Two doors left: take the blue one.", "只剩两扇门：走蓝色的那扇。", false},  // "left" is a place
        {"That's right: take the blue one.", "对：走蓝色的那扇。", false},             // and so is "right"
        {"Take the red door.", "走红色的门。", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        const auto english = Guide().words.Find(TextLanguage::English, c.english);
        const auto chinese = Guide().words.Find(TextLanguage::Chinese, c.chinese);
        EXPECT_EQ(english == chinese, c.same) << DoorWords::Describe(english) << " / " << DoorWords::Describe(chinese);
    }
    const auto named = Guide().words.Find(TextLanguage::English, "Not the top, not the bottom, and not blue.");
    EXPECT_EQ(named.colours, (std::set<int>{3}));
    EXPECT_EQ(named.places, (std::set<int>{1, 3}));
    EXPECT_EQ(DoorWords::Describe(named), "blue and the top and bottom doors");
}

}  // namespace
