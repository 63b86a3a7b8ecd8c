// The texts read with the game's content guide: the rule a plain form states, and the colours and
// places the two languages name.
#include "tools/text_forms.h"

#include <gtest/gtest.h>

#include "tools/content_checker.h"
#include "tools/content_guide.h"
#include "support/shipped_guide.h"

namespace {

using Tools::ContentGuide;
using Tools::DoorWords;
using Tools::TextLanguage;

const ContentGuide& Guide() { return TestSupport::ShippedGuide(); }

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
        // What the text says, even where that is an odd question: the top door asked about, the left taken.
        {E, "Is the top door green? Then wait. If not, take the left door.", "if:position:up=green:wait:else:position:left", ""},
        // How the late worlds write: terse conditions, chained ones, tricks, counts, fallbacks, next rooms.
        {E, "Top red? Go down. Else go left.", "if:position:up=red:position:down:else:position:left", ""},
        {C, "上面是红门就往下，否则往左。", "if:position:up=red:position:down:else:position:left", ""},
        {E, "Top red? Go down. Left blue?\\nGo right. Else wait.",
         "if:position:up=red:position:down:else:if:position:left=blue:position:right:else:wait", ""},
        {C, "上面红就往下；\\n左边蓝就往右；否则等。",
         "if:position:up=red:position:down:else:if:position:left=blue:position:right:else:wait", ""},
        {E, "Top door the colour of snow? Wait. Else go left.", "if:position:up=white:wait:else:position:left", ""},
        {E, "Don't take a red door.", "not:colour:red:else:wait", ""},
        {C, "别走红色的门。", "not:colour:red:else:wait", ""},
        {E, "Two doors are the colour of jeans:\\ntake another door.", "not:colour:blue", ""},
        {E, "A colour on three doors? Take one. Else go left.", "count:3:else:position:left", ""},
        {C, "有三扇同色门就走一扇，否则往左。", "count:3:else:position:left", ""},
        {E, "Go up. No top door? Then wait.", "position:up:else:wait", ""},  // a place named again, either way
        {E, "Go up. No left door? Then wait.", "", ""},
        {E, "Go left. No, wait: go right!", "position:right", ""},
        {E, "Go right now. Next: top door white?\\nGo left. Else up.", "position:right",
         "if:position:up=white:position:left:else:position:up"},
        {C, "现在往右。下一间：\\n上面白就往左，否则往上。", "position:right", "if:position:up=white:position:left:else:position:up"},
        {E, "Go down now. Next room:\\nthe door the colour of milk.", "position:down", "fact:milk"},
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

// The facts a reading names, for its own room and for the next one, and the decoy a trick form reads.
TEST(TextFormsTest, AReadingNamesItsFactsAndDecoys) {
    const auto E = TextLanguage::English, C = TextLanguage::Chinese;
    const auto pair = Guide().forms.ReadingOf(E, "Go down now. Next room:\\nthe door the colour of bananas.");
    ASSERT_TRUE(pair);
    EXPECT_TRUE(pair->facts.empty());
    EXPECT_EQ(pair->nextFacts, std::vector<std::string>{"bananas"});
    const auto condition = Guide().forms.ReadingOf(C, "上面是西兰花的颜色就往下，\\n否则往左。");
    ASSERT_TRUE(condition);
    EXPECT_EQ(condition->rule, "if:position:up=green:position:down:else:position:left");
    EXPECT_EQ(condition->facts, std::vector<std::string>{"broccoli"});
    const auto trick = Guide().forms.ReadingOf(E, "Go left. No, wait: go right!");
    ASSERT_TRUE(trick);
    EXPECT_EQ(trick->decoyPlaces, std::set<int>{4});
    const auto lesson = Guide().forms.ReadingOf(E, "Swipe down: take the bottom door.");
    ASSERT_TRUE(lesson);
    EXPECT_EQ(lesson->kind, "lesson");
}

// Two forms that read one text into different rules: the text says two things, and both are given.
TEST(TextFormsTest, ATextThatReadsTwoWaysGivesBothReadings) {
    const std::string page =
        "## Plain forms\n\n| kind | English | Chinese | rule | next room |\n|---|---|---|---|---|\n"
        "| a | `{a}.` | | `{a}` | |\n| b | `Go {d}.` | | `position:{d}` | |\n| c | `Go up.` | | `wait` | |\n\n"
        "## Phrases\n\n| slot | English | Chinese | rule |\n|---|---|---|---|\n"
        "| a | `go {d}` | | `position:{d}` |\n| a | `{a} again` | | `{a}` |\n\n"
        "## Facts\n\n| fact | English | Chinese | colours | arguable |\n|---|---|---|---|---|\n| snow | snow | 雪 | white | |\n";
    std::vector<Tools::ContentProblem> problems;
    const ContentGuide guide = ContentGuide::FromText(page, "guide.md", problems);
    for (const auto& p : problems) ADD_FAILURE() << Tools::ContentChecker::Format(p);
    const auto readings = guide.forms.ReadingsOf(TextLanguage::English, "Go up.");
    ASSERT_EQ(readings.size(), 2u);
    EXPECT_EQ(readings[0].rule, "position:up");
    EXPECT_EQ(readings[1].rule, "wait");
    EXPECT_EQ(guide.forms.ReadingsOf(TextLanguage::English, "Go down.").size(), 1u);
    // A phrase that begins with its own slot reads nothing more, and does not run forever.
    EXPECT_TRUE(guide.forms.ReadingsOf(TextLanguage::English, "Go left again.").empty());
    EXPECT_TRUE(guide.forms.ReadingsOf(TextLanguage::English, std::string(5000, 'x')).empty());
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
        {"Tomatoes are this colour.", "番茄是这个颜色。", true},  // a fact's name holds no colour
        {"Take a door whose colour\\na traffic light has too.", "走一扇交通灯颜色的门。", true},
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
