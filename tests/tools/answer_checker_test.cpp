// The answers proven: each fault of a rule, a text or a fact, put into a copy of the clean fixture, is
// reported with its file and entry, and nothing else is.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <functional>

#include "tools/content_checker.h"
#include "tools/content_problems.h"

namespace {

using ContentTests::Expected;
using ContentTests::ExpectExactly;
using ContentTests::GoodContent;

struct Case {
    const char* name;
    std::function<void(GoodContent&)> change;
    std::vector<Expected> expected;
};

const char* const kTopics = "Datas/topics.json";

// The topic asks whether the rooms-to-go counter is odd.
void AskTheCounter(Platform::Json& topic, const char* result) {
    topic["englishTopic"] = "Counter odd? Go down. Else go up.";
    topic["topic"] = "计数器是单数就往下，否则往上。";
    topic["rule"] = "if:left=odd:position:down:else:position:up";
    topic["result"] = result;
}

TEST(AnswerCheckerTest, EachFaultIsNamedWithItsEntry) {
    const Case cases[] = {
        {"the clean fixture", [](GoodContent&) {}, {}},
        {"a rule whose answer differs from the result", [](GoodContent& c) { c.Topic(2)["result"] = "3"; },
         {{kTopics, "topicDataList[1] (id 2)", "rule \"colour:green\" gives door 4, but result \"3\" says door 3"}}},
        {"a result of several doors that the rule gives in another order", [](GoodContent& c) { c.Topic(9)["result"] = "431"; }, {}},
        {"a rule that cannot be read", [](GoodContent& c) { c.Topic(5)["rule"] = "wait:"; },
         {{kTopics, "topicDataList[4] (id 5)", "rule \"wait:\" cannot be read: a complete rule ends before \":\""}}},
        {"a rule that is not a string", [](GoodContent& c) { c.Topic(5)["rule"] = 0; },
         {{kTopics, "topicDataList[4] (id 5)", "\"rule\" is not a string"}}},
        {"a topic without a rule", [](GoodContent& c) { c.Topic(7).erase("rule"); },
         {{kTopics, "topicDataList[6] (id 7)", "has no rule: add a \"rule\" that says what the text asks"}}},
        {"a continuation entry without the rule of its room", [](GoodContent& c) { c.Topic(4).erase("rule"); },
         {{kTopics, "topicDataList[3] (id 4)", "has no rule: add a \"rule\" that says what this room asks"}}},
        // Right by its answer, wrong by its text: only the plain form can tell.
        {"a text whose plain form contradicts its rule", [](GoodContent& c) { c.Topic(8)["rule"] = "fact:milk"; },
         {{kTopics, "topicDataList[7] (id 8)",
           "the English text (plain form \"What colour is {f}?\") reads as rule \"fact:snow\", but the stated rule is \"fact:milk\""},
          {kTopics, "topicDataList[7] (id 8)", "the Chinese text (plain form \"{f}是什么颜色？\") reads as rule \"fact:snow\""}}},
        {"a continuation whose rule contradicts the bound text", [](GoodContent& c) { c.Topic(4)["rule"] = "position:right"; },
         {{kTopics, "topicDataList[3] (id 4)",
           "the English text of topicDataList[2] (id 3) (plain form \"{a} now, then {a2}.\") reads for this room as rule "
           "\"colour:yellow\", but the stated rule is \"position:right\""},
          {kTopics, "topicDataList[3] (id 4)", "the Chinese text of topicDataList[2] (id 3)"}}},
        {"a text that speaks for a next room it is not bound to", [](GoodContent& c) { c.Topic(3)["bindNext"] = 0; },
         {{kTopics, "topicDataList[2] (id 3)", "the English text (plain form \"{a} now, then {a2}.\") speaks for the next room too"},
          {kTopics, "topicDataList[2] (id 3)", "the Chinese text (plain form \"现在{a}，下一间{a2}。\") speaks for the next room too"},
          {kTopics, "topicDataList[2] (id 3)", "the Chinese text speaks of the next room, but the entry's bindNext is not 1"},
          {kTopics, "topicDataList[3] (id 4)", "is a continuation entry (topic \"[]\") that does not follow"}}},
        {"two texts naming different colours", [](GoodContent& c) { c.Topic(9)["topic"] = "除了蓝色的门都可以。"; },
         {{kTopics, "topicDataList[8] (id 9)", "the two texts name different doors: the English text names red, the Chinese text blue"},
          {kTopics, "topicDataList[8] (id 9)", "the Chinese text (plain form \"除了{c}色的门都可以。\") reads as rule \"not:colour:blue\""}}},
        {"two texts naming different places", [](GoodContent& c) { c.Topic(1)["topic"] = "走下面的门。"; },
         {{kTopics, "topicDataList[0] (id 1)", "the English text names the top door, the Chinese text the bottom door"},
          {kTopics, "topicDataList[0] (id 1)", "reads as rule \"position:down\", but the stated rule is \"position:up\""}}},
        {"an English text that says left for what remains",
         [](GoodContent& c) { c.Topic(6)["englishTopic"] = "Two doors left: take the door opposite the top door."; },
         {{kTopics, "topicDataList[5] (id 6)", "the English text names the top and left doors, the Chinese text the top door"},
          {kTopics, "topicDataList[5] (id 6)", "the English text of levels 1, 2 and 3 cannot be read"}}},
        {"a fact the table does not list",
         [](GoodContent& c) {
             c.Topic(8)["englishTopic"] = "Ice is this colour.";
             c.Topic(8)["topic"] = "冰是这个颜色。";
             c.Topic(8)["rule"] = "fact:ice";
         },
         {{kTopics, "topicDataList[7] (id 8)", "rule \"fact:ice\" names the fact \"ice\", which the content guide's fact table does not list"},
          {kTopics, "topicDataList[7] (id 8)", "the English text of levels 1, 2 and 3 cannot be read"},
          {kTopics, "topicDataList[7] (id 8)", "the Chinese text of levels 1, 2 and 3 cannot be read"}}},
        {"a fact with an arguable colour on a shown door",
         [](GoodContent& c) {
             c.Topic(8)["englishTopic"] = "Grass is this colour.";
             c.Topic(8)["topic"] = "草是这个颜色。";
             c.Topic(8)["rule"] = "fact:grass";
             c.Topic(8)["color"] = "04123";  // green up, yellow down
         },
         {{kTopics, "topicDataList[7] (id 8)", "the fact \"grass\" is arguable in this room: door 3 shows yellow"}}},
        {"\"the X door\" on more than one door", [](GoodContent& c) { c.Topic(2)["color"] = "04144"; },
         {{kTopics, "topicDataList[1] (id 2)", "is ambiguous in this room: green shows on doors 1, 3 and 4"}}},
        {"\"the X door\" on no door", [](GoodContent& c) { c.Topic(2)["color"] = "01231"; },
         {{kTopics, "topicDataList[1] (id 2)", "rule \"colour:green\" names no door in this room: no shown door is green"}}},
        {"a count that two colours meet", [](GoodContent& c) { c.Topic(11)["color"] = "01133"; },
         {{kTopics, "topicDataList[10] (id 11)", "is ambiguous in this room: red and blue each show on exactly 2 doors"}}},
        {"a condition on a hidden door", [](GoodContent& c) { c.Topic(10)["noDoors"] = "1"; },
         {{kTopics, "topicDataList[9] (id 10)", "is ambiguous in this room: it asks about the up door, which is hidden"}}},
        {"a door set that comes out empty", [](GoodContent& c) { c.Topic(9)["color"] = "01111"; },
         {{kTopics, "topicDataList[8] (id 9)", "names no door in this room: it leaves out every shown door"}}},
        {"a colour rule where a door has no colour code", [](GoodContent& c) { c.Topic(2)["color"] = "0123x"; },
         {{kTopics, "topicDataList[1] (id 2)", "is ambiguous in this room: the left door has no colour of its own"}}},
        // Wrong content that both texts agree on: only reading the texts into their rules refuses it.
        {"a direction swapped in both texts", [](GoodContent& c) {
             c.Topic(1)["englishTopic"] = "Take the bottom door.";
             c.Topic(1)["topic"] = "走下面的门。";
         },
         {{kTopics, "topicDataList[0] (id 1)", "the English text (plain form \"{a}.\") reads as rule \"position:down\", but the stated rule is \"position:up\""},
          {kTopics, "topicDataList[0] (id 1)", "the Chinese text (plain form \"{a}。\") reads as rule \"position:down\""}}},
        {"a fact swapped in both texts", [](GoodContent& c) {
             c.Topic(8)["englishTopic"] = "What colour is milk?";
             c.Topic(8)["topic"] = "牛奶是什么颜色？";
         },
         {{kTopics, "topicDataList[7] (id 8)", "the English text (plain form \"What colour is {f}?\") reads as rule \"fact:milk\", but the stated rule is \"fact:snow\""},
          {kTopics, "topicDataList[7] (id 8)", "the Chinese text (plain form \"{f}是什么颜色？\") reads as rule \"fact:milk\""}}},
        {"a chained condition whose direction is swapped in both texts", [](GoodContent& c) {
             c.Topic(10)["englishTopic"] = "Top green? Wait. Left blue?\\nGo left. Else go up.";
             c.Topic(10)["topic"] = "上面绿就等；\\n左边蓝就往左；否则往上。";
             c.Topic(10)["rule"] = "if:position:up=green:wait:else:if:position:left=blue:position:right:else:position:up";
         },
         {{kTopics, "topicDataList[9] (id 10)", "the English text (plain form \"{a}.\") reads as rule "
                                                "\"if:position:up=green:wait:else:if:position:left=blue:position:left:else:position:up\""},
          {kTopics, "topicDataList[9] (id 10)", "the Chinese text (plain form \"{a}。\") reads as rule "
                                                "\"if:position:up=green:wait:else:if:position:left=blue:position:left:else:position:up\""}}},
        {"a chained condition as the content writes it", [](GoodContent& c) {
             c.Topic(10)["englishTopic"] = "Top green? Wait. Left blue?\\nGo right. Else go up.";
             c.Topic(10)["topic"] = "上面绿就等；\\n左边蓝就往右；否则往上。";
             c.Topic(10)["rule"] = "if:position:up=green:wait:else:if:position:left=blue:position:right:else:position:up";
         }, {}},
        {"a text that no form reads", [](GoodContent& c) { c.Topic(7)["englishTopic"] = "Run left, please."; },
         {{kTopics, "topicDataList[6] (id 7)", "the English text of levels 1, 2 and 3 cannot be read: it has none of the content guide's plain forms"}}},
        {"\"Last room!\" on an entry that may play before others", [](GoodContent& c) {
             c.Topic(9)["englishTopic"] = "Last room! Any door but the red one.";
             c.Topic(9)["topic"] = "最后一间！除了红色的门都可以。";
         },
         {{kTopics, "topicDataList[8] (id 9)", "the English text says it is the last room, but this entry does not play last"},
          {kTopics, "topicDataList[8] (id 9)", "the Chinese text says it is the last room"}}},
        {"\"Last room!\" on the entry that always plays last", [](GoodContent& c) {
             c.Topic(12)["englishTopic"] = "Last room! Take the blue door.\\nNo blue door? Then wait.";
             c.Topic(12)["topic"] = "最后一间！走蓝色的门。\\n没有蓝色的门？那就等。";
         }, {}},
        {"a fact a \"not\" names, arguable in the room", [](GoodContent& c) {
             c.Topic(9)["englishTopic"] = "Any door but the colour of strawberries.";
             c.Topic(9)["topic"] = "除了草莓的颜色，哪扇都行。";  // door 3 is green: a strawberry's leaves
         },
         {{kTopics, "topicDataList[8] (id 9)", "the fact \"strawberries\" is arguable in this room: door 3 shows green"}}},
        {"a fact a condition names, arguable in the room", [](GoodContent& c) {
             c.Topic(10)["englishTopic"] = "Is the top door the colour of grass? Then wait.\\nIf not, take the top door.";
             c.Topic(10)["topic"] = "上面的门是草的颜色吗？那就等。\\n不是的话，走上面的门。";  // door 3 is yellow
         },
         {{kTopics, "topicDataList[9] (id 10)", "the fact \"grass\" is arguable in this room: door 3 shows yellow"}}},
        {"the trick topic with its door there", [](GoodContent& c) {
             c.Topic(12)["color"] = "01234";
             c.Topic(12)["result"] = "3";
         }, {}},
        {"the trick topic with its door there and waiting as the result", [](GoodContent& c) { c.Topic(12)["color"] = "01234"; },
         {{kTopics, "topicDataList[11] (id 12)", "rule \"colour:blue:else:wait\" gives door 3, but result \"0\" says waiting"}}},
        // The counter shows 1 in the last room of every order, and anything from 2 to 7 on the ninth.
        {"the counter asked in the last room", [](GoodContent& c) { AskTheCounter(c.Topic(12), "3"); }, {}},
        {"the counter asked where the shuffle moves the room", [](GoodContent& c) { AskTheCounter(c.Topic(9), "3"); },
         {{kTopics, "topicDataList[8] (id 9)", "is ambiguous in this room: the shuffle can play it with"}}},
        {"the counter in the last room with the wrong result", [](GoodContent& c) { AskTheCounter(c.Topic(12), "1"); },
         {{kTopics, "topicDataList[11] (id 12)", "gives door 3, but result \"1\" says door 1"}}},
        {"a pair whose second room asks where a colour was", [](GoodContent& c) {
             c.Topic(3)["englishTopic"] = "Remember where the red door is. Go down now. Next, go there.";
             c.Topic(3)["topic"] = "记住红门在哪。现在往下；下一间去那边。";
             c.Topic(4)["color"] = "04321";
             c.Topic(4)["rule"] = "was:colour:red";
             c.Topic(4)["result"] = "1";
         }, {}},
        {"a room that asks what no room before it showed", [](GoodContent& c) { c.Topic(2)["rule"] = "was:position:left"; },
         {{kTopics, "topicDataList[1] (id 2)", "is ambiguous in this room: it asks what the room before showed"},
          {kTopics, "topicDataList[1] (id 2)", "the English text (plain form \"{a}.\") reads as rule \"colour:green\""},
          {kTopics, "topicDataList[1] (id 2)", "the Chinese text (plain form \"{a}。\") reads as rule \"colour:green\""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoodContent content;
        c.change(content);
        ExpectExactly(content.Check(), c.expected);
    }
}

// A rule changed to another that gives the same doors here, and copied into `result`: the room agrees
// with it, so only the texts can say it is wrong. One case for every kind of rule the fixture holds.
TEST(AnswerCheckerTest, ARuleChangedWithItsResultIsRefusedByTheTexts) {
    struct RuleCase {
        int id;
        const char* rule;    // the wrong rule
        const char* result;  // what it gives in the room
        const char* read;    // what the texts say
    };
    const RuleCase cases[] = {
        {1, "position:down", "3", "position:up"},
        {2, "any:colour:green", "4", "colour:green"},
        {5, "colour:white:else:wait", "0", "wait"},
        {6, "position:down", "3", "opposite:position:up"},
        {7, "opposite:position:right", "4", "position:left"},
        {8, "colour:white", "1", "fact:snow"},
        {9, "not:position:right", "134", "not:colour:red"},
        {9, "not:colour:red,colour:green", "14", "not:colour:red"},
        {10, "if:position:up=green:wait:else:position:down", "0", "if:position:up=green:wait:else:position:up"},
        {11, "any:colour:red", "13", "count:2"},
        {12, "colour:blue:else:position:up", "1", "colour:blue:else:wait"},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " for topic " + std::to_string(c.id));
        GoodContent content;
        content.Topic(c.id)["rule"] = c.rule;
        content.Topic(c.id)["result"] = c.result;
        std::string entry;
        for (size_t i = 0; i < content.List().size(); ++i)
            if (content.List()[i]["id"] == c.id) entry = "topicDataList[" + std::to_string(i) + "] (id " + std::to_string(c.id) + ")";
        const std::string english = std::string("the English text (plain form ");
        const std::string says = std::string("reads as rule \"") + c.read + "\", but the stated rule is \"" + c.rule + "\"";
        const auto problems = content.Check();
        for (const char* language : {"English", "Chinese"}) {
            bool found = false;
            for (const auto& p : problems)
                found = found || (p.entry == entry && p.reason.find(std::string("the ") + language + " text") == 0 &&
                                  p.reason.find(says) != std::string::npos);
            EXPECT_TRUE(found) << language << ": " << says;
        }
        for (const auto& p : problems)
            EXPECT_NE(p.reason.find("reads as rule"), std::string::npos) << Tools::ContentChecker::Format(p);
    }
}

// The tutorial teaches each swipe and waiting, by a lesson form, before any room needs it, in every play
// order the shuffle can give.
TEST(AnswerCheckerTest, TheTutorialTeachesEachMoveBeforeARoomNeedsIt) {
    GoodContent content;
    auto tutorial = Platform::Json::parse(ReadFile(content.dir / "Datas/tutorial.json"));
    // The right lesson turned into a plain colour topic: a room that needs the swipe right may now come
    // before anything teaches it.
    tutorial["topicDataList"][1]["englishTopic"] = "Take the yellow door.";
    tutorial["topicDataList"][1]["topic"] = "走黄色的门。";
    tutorial["topicDataList"][1]["rule"] = "colour:yellow";
    tutorial["topicDataList"][1]["color"] = "03241";
    WriteFile(content.dir / "Datas/tutorial.json", tutorial.dump(1));
    ExpectExactly(content.Check(), {{"Datas/tutorial.json", "topicDataList[1] (id 2)",
                                     "the tutorial can play this room before it teaches a swipe right (a lesson form "
                                     "teaches a move): in the play order topicDataList[0] (id 1), topicDataList[1] (id 2)"}});
}

TEST(AnswerCheckerTest, TheLintCommandFailsNamingTheEntry) {
    GoodContent content;
    content.Topic(2)["result"] = "3";
    content.Check();
    const std::string command = std::string(QUIZRUN_BINARY) + " lint --assets '" + content.dir.path.string() + "' --guide '" +
                                QUIZRUN_CONTENT_GUIDE + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    EXPECT_EQ(WEXITSTATUS(::pclose(pipe)), 1);
    EXPECT_NE(out.find("Datas/topics.json: topicDataList[1] (id 2): rule \"colour:green\" gives door 4, but result \"3\" says door 3"),
              std::string::npos) << out;
}

}  // namespace
