// The rule language: what reads and how it is written back, what does not read and why, and what each
// rule gives on a room's shown doors, ambiguities included.
#include "tools/door_rule.h"

#include <gtest/gtest.h>

#include "tools/content_guide.h"

namespace {

using Tools::DoorRule;
using Tools::RoomDoors;
using Tools::RuleAnswer;

TEST(DoorRuleTest, ReadsEveryFormAndWritesItOneWay) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait", "wait"},
        {"colour:yellow", "colour:yellow"},
        {"any", "any"},
        {"any:colour:red", "any:colour:red"},
        {"position:left", "position:left"},
        {"opposite:colour:red", "opposite:colour:red"},
        {"opposite:position:up", "opposite:position:up"},
        {"opposite:hidden", "opposite:hidden"},
        {"not:colour:red,colour:blue", "not:colour:blue,colour:red"},  // the items in one order
        {"not:position:up,colour:blue,position:down", "not:colour:blue,position:down,position:up"},
        {"count:2", "count:2"},
        {"fact:snow", "fact:snow"},
        {"fact:traffic-lights", "fact:traffic-lights"},
        {"if:position:up=green:wait:else:position:up", "if:position:up=green:wait:else:position:up"},
        {"if:position:up=red:if:position:down=red:wait:else:any:else:colour:red",
         "if:position:up=red:if:position:down=red:wait:else:any:else:colour:red"},
        {"colour:white:else:wait", "colour:white:else:wait"},
        {"if:position:up=green:colour:white:else:position:up:else:wait", "if:position:up=green:colour:white:else:position:up:else:wait"},
        {"any:colour:red:else:any:colour:blue:else:wait", "any:colour:red:else:any:colour:blue:else:wait"},
        {"if:count:red=0:position:up:else:wait", "if:count:red=0:position:up:else:wait"},
        {"if:left=odd:position:up:else:position:down", "if:left=odd:position:up:else:position:down"},
        {"if:left>20:wait:else:if:left<3:any:else:count:1", "if:left>20:wait:else:if:left<3:any:else:count:1"},
        {"was:colour:red", "was:colour:red"},
        {"was:position:up:else:wait", "was:position:up:else:wait"},
    };
    for (const auto& [text, canonical] : cases) {
        std::string error;
        const auto rule = DoorRule::Parse(text, error);
        ASSERT_TRUE(rule) << text << ": " << error;
        EXPECT_EQ(rule->Canonical(), canonical);
    }
}

TEST(DoorRuleTest, SaysWhereARuleCannotBeRead) {
    std::string deep;
    for (int i = 0; i < 40; ++i) deep += "if:position:up=red:";
    deep += "wait";
    for (int i = 0; i < 40; ++i) deep += ":else:wait";
    const std::pair<std::string, const char*> cases[] = {
        {"", "the rule is empty"},
        {"colour", "expected \":\" after \"colour\", found the end of the rule"},
        {"colour:purple", "\"purple\" is not a colour (white, red, yellow, blue, green)"},
        {"position:middle", "\"middle\" is not a position (up, right, down, left)"},
        {"not:", "expected colour or position, found the end of the rule"},
        {"not:hidden", "expected colour or position, found \"hidden\""},
        {"count:5", "\"5\" is not a number of doors (1 to 4)"},
        {"if:position:up:wait", "expected \"=\" and the colour the door is asked to show, found \":\""},
        {"if:position:up=green:wait", "expected \":else:\" and the rule for when it does not, found the end of the rule"},
        {"if:count:red=5:wait:else:any", "\"5\" is not a number of doors (0 to 4)"},
        {"if:count:2:wait:else:any", "\"2\" is not a colour"},
        {"if:left=three:wait:else:any", "\"three\" is not odd or even"},
        {"if:left>100:wait:else:any", "\"100\" is not a number of rooms (0 to 99)"},
        {"if:left:wait:else:any", "expected \"=\", \">\" or \"<\" after \"left\", found \":\""},
        {"if:door:1:wait:else:any", "\"door\" is not a condition (position, count, left)"},
        {"was:hidden", "expected colour or position, found \"hidden\""},
        {"wait:now", "a complete rule ends before \":\""},
        {"Colour:red", "unexpected \"C\" at character 1"},
        {"colour: red", "unexpected \" \" at character 8"},
        {"colour:红", "unexpected \"红\" at character 8"},
        {"door:1", "\"door\" is not a rule"},
        {deep, "the rule nests more than 32 deep"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(DoorRule::Parse(text, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << ": " << error;
    }
}

struct AnswerCase {
    const char* rule;
    const char* color;
    const char* noDoors;
    RuleAnswer::Kind kind;
    std::set<int> doors;  // Doors
    const char* why;      // NoDoor, Ambiguous: a part of the reason
};

TEST(DoorRuleTest, GivesTheDoorsARoomShows) {
    using K = RuleAnswer::Kind;
    // Codes: 0 white, 1 red, 2 yellow, 3 blue, 4 green; doors 1 up, 2 right, 3 down, 4 left.
    const AnswerCase cases[] = {
        {"wait", "01234", "[]", K::Doors, {0}, ""},
        {"colour:yellow", "01234", "[]", K::Doors, {2}, ""},
        {"colour:yellow", "02132", "[]", K::Ambiguous, {}, "yellow shows on doors 1 and 4"},
        {"colour:yellow", "02132", "4", K::Doors, {1}, ""},  // the other yellow door is hidden
        {"colour:white", "01234", "[]", K::NoDoor, {}, "no shown door is white"},
        {"colour:white:else:wait", "01234", "[]", K::Doors, {0}, ""},
        {"colour:white:else:wait", "01230", "[]", K::Doors, {4}, ""},
        {"colour:yellow:else:wait", "02132", "[]", K::Ambiguous, {}, "yellow shows on doors 1 and 4"},
        {"any", "01234", "13", K::Doors, {2, 4}, ""},
        {"any", "01234", "1234", K::NoDoor, {}, "every door is hidden"},
        {"any:colour:yellow", "02132", "[]", K::Doors, {1, 4}, ""},
        {"position:left", "01234", "[]", K::Doors, {4}, ""},
        {"position:left", "01234", "4", K::NoDoor, {}, "the left door is hidden"},
        {"opposite:colour:red", "01234", "[]", K::Doors, {3}, ""},
        {"opposite:colour:red", "01234", "3", K::NoDoor, {}, "the door opposite the up door, the down door, is hidden"},
        {"opposite:position:right", "01234", "[]", K::Doors, {4}, ""},
        {"opposite:hidden", "01234", "1", K::Doors, {3}, ""},
        {"opposite:hidden", "01234", "[]", K::Ambiguous, {}, "no door is hidden"},
        {"opposite:hidden", "01234", "12", K::Ambiguous, {}, "doors 1 and 2 are hidden"},
        {"not:colour:red", "01312", "[]", K::Doors, {2, 4}, ""},
        {"not:colour:red,position:left", "01312", "[]", K::Doors, {2}, ""},
        {"not:colour:white", "01234", "[]", K::Ambiguous, {}, "it leaves out white, which no shown door is"},
        {"not:position:up", "01234", "1", K::Ambiguous, {}, "it leaves out the up door, which is hidden"},
        {"not:colour:red", "01111", "[]", K::NoDoor, {}, "it leaves out every shown door"},
        {"count:1", "02322", "[]", K::Doors, {2}, ""},
        {"count:2", "01312", "[]", K::Doors, {1, 3}, ""},
        {"count:2", "01133", "[]", K::Ambiguous, {}, "red and blue each show on exactly 2 doors"},
        {"count:3", "01234", "[]", K::NoDoor, {}, "no colour shows on exactly 3 doors"},
        {"fact:snow", "04102", "[]", K::Doors, {3}, ""},
        {"fact:traffic-lights", "03102", "[]", K::Doors, {2, 4}, ""},
        {"fact:snow", "01234", "[]", K::NoDoor, {}, "no shown door is white (snow)"},
        {"fact:ice", "01234", "[]", K::Ambiguous, {}, "the fact \"ice\" is not in the content guide's fact table"},
        {"if:position:up=green:wait:else:position:up", "04123", "[]", K::Doors, {0}, ""},
        {"if:position:up=green:wait:else:position:up", "01234", "[]", K::Doors, {1}, ""},
        // A fallback after an if is the whole if's: here its first branch names no door.
        {"if:position:up=green:colour:white:else:position:up:else:wait", "04123", "[]", K::Doors, {0}, ""},
        {"if:position:up=green:colour:white:else:position:up:else:wait", "04120", "[]", K::Doors, {4}, ""},
        {"if:position:up=green:wait:else:position:up", "04123", "1", K::Ambiguous, {}, "it asks about the up door, which is hidden"},
        {"if:position:up=green:wait:else:position:up", "0x123", "[]", K::Ambiguous, {}, "which has no colour of its own"},
        // A door without a colour code keeps the last room's colour: colour rules cannot be fair then,
        // place rules can.
        {"colour:red", "0123x", "[]", K::Ambiguous, {}, "the left door has no colour of its own"},
        {"colour:red", "0123x", "4", K::Doors, {1}, ""},
        {"position:left", "0123x", "[]", K::Doors, {4}, ""},
        {"colour:red", "012", "[]", K::Ambiguous, {}, "the down door has no colour of its own"},  // a short colour string
    };
    std::vector<Tools::ContentProblem> problems;
    const auto guide = Tools::ContentGuide::Read(QUIZRUN_CONTENT_GUIDE, problems);
    ASSERT_TRUE(problems.empty());
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " in " + c.color + " without " + c.noDoors);
        std::string error;
        const auto rule = DoorRule::Parse(c.rule, error);
        ASSERT_TRUE(rule) << error;
        const RuleAnswer answer = rule->Answer(RoomDoors::Of(c.color, c.noDoors), guide.facts);
        EXPECT_EQ(answer.kind, c.kind) << answer.why;
        if (c.kind == K::Doors) EXPECT_EQ(answer.doors, c.doors);
        else EXPECT_NE(answer.why.find(c.why), std::string::npos) << answer.why;
    }
}

// Counting a colour's doors in a condition, and the two rules that read more than the room: the
// rooms-left counter and the room before (the first room of a bound pair).
TEST(DoorRuleTest, ReadsTheCounterAndTheRoomBefore) {
    using K = RuleAnswer::Kind;
    struct Case {
        const char* rule;
        const char* color;
        const char* noDoors;
        std::optional<int> roomsLeft;
        const char* before;  // the room before's colours (every door shown), or nullptr
        K kind;
        std::set<int> doors;
        const char* why;
    };
    const Case cases[] = {
        {"if:count:red=2:position:up:else:position:down", "01312", "[]", {}, nullptr, K::Doors, {1}, ""},
        {"if:count:red=2:position:up:else:position:down", "01312", "1", {}, nullptr, K::Doors, {3}, ""},  // one red shown
        {"if:count:white=0:wait:else:any", "01234", "[]", {}, nullptr, K::Doors, {0}, ""},
        {"if:count:red=1:wait:else:any", "0x234", "[]", {}, nullptr, K::Ambiguous, {}, "no colour of its own"},
        {"if:left=odd:position:up:else:position:down", "01234", "[]", 7, nullptr, K::Doors, {1}, ""},
        {"if:left=even:position:up:else:position:down", "01234", "[]", 7, nullptr, K::Doors, {3}, ""},
        {"if:left>20:wait:else:any", "01234", "[]", 21, nullptr, K::Doors, {0}, ""},
        {"if:left>20:wait:else:any", "01234", "[]", 20, nullptr, K::Doors, {1, 2, 3, 4}, ""},
        {"if:left<2:wait:else:any", "01234", "[]", 1, nullptr, K::Doors, {0}, ""},
        {"if:left=odd:wait:else:any", "01234", "[]", {}, nullptr, K::Ambiguous, {}, "rooms-left counter, which is not known"},
        // Where the red door stood, whatever stands there now.
        {"was:colour:red", "04321", "[]", {}, "01234", K::Doors, {1}, ""},
        {"was:colour:red", "04321", "1", {}, "01234", K::NoDoor, {}, "where the red door was, is hidden here"},
        {"was:colour:red", "04321", "[]", {}, "01134", K::Ambiguous, {}, "showed red on doors 1 and 2"},
        {"was:colour:white", "04321", "[]", {}, "01234", K::Ambiguous, {}, "the room before showed no white door"},
        // The colour the top door had, wherever it is now.
        {"was:position:up", "04321", "[]", {}, "01234", K::Doors, {4}, ""},
        {"was:position:up", "04334", "[]", {}, "02234", K::NoDoor, {}, "no shown door is yellow, the colour the up door had"},
        {"was:position:up:else:wait", "04334", "[]", {}, "02234", K::Doors, {0}, ""},
        {"was:colour:red", "04321", "[]", {}, nullptr, K::Ambiguous, {}, "only the second room of a bound pair"},
    };
    std::vector<Tools::ContentProblem> problems;
    const auto guide = Tools::ContentGuide::Read(QUIZRUN_CONTENT_GUIDE, problems);
    ASSERT_TRUE(problems.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " in " + c.color + " without " + c.noDoors);
        std::string error;
        const auto rule = DoorRule::Parse(c.rule, error);
        ASSERT_TRUE(rule) << error;
        const RoomDoors before = RoomDoors::Of(c.before ? c.before : "", "[]");
        const RuleAnswer answer = rule->Answer(RoomDoors::Of(c.color, c.noDoors), guide.facts,
                                               {.before = c.before ? &before : nullptr, .roomsLeft = c.roomsLeft});
        EXPECT_EQ(answer.kind, c.kind) << answer.why;
        if (c.kind == K::Doors) EXPECT_EQ(answer.doors, c.doors);
        else EXPECT_NE(answer.why.find(c.why), std::string::npos) << answer.why;
    }
}

TEST(DoorRuleTest, DescribesAnswers) {
    EXPECT_EQ(RuleAnswer::Describe({0}), "waiting");
    EXPECT_EQ(RuleAnswer::Describe({2}), "door 2");
    EXPECT_EQ(RuleAnswer::Describe({1, 3, 4}), "doors 1, 3 and 4");
    EXPECT_EQ(RuleAnswer::Describe({0, 2}), "waiting and door 2");
}

}  // namespace
