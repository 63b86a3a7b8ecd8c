// The answers proven: each fault of a rule, a text or a fact, put into a copy of the clean fixture, is
// reported with its file and entry, and nothing else is.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <functional>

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
           "the English text of topicDataList[2] (id 3) (plain form \"Go {d} now, then take the {c} door.\") for this room "
           "reads as rule \"colour:yellow\", but the stated rule is \"position:right\""},
          {kTopics, "topicDataList[3] (id 4)", "the Chinese text of topicDataList[2] (id 3)"}}},
        {"a text that speaks for a next room it is not bound to", [](GoodContent& c) { c.Topic(3)["bindNext"] = 0; },
         {{kTopics, "topicDataList[2] (id 3)", "the English text (plain form \"Go {d} now, then take the {c} door.\") speaks for the next room too"},
          {kTopics, "topicDataList[2] (id 3)", "the Chinese text (plain form \"现在往{d}走，下一间走{c}色的门。\") speaks for the next room too"},
          {kTopics, "topicDataList[3] (id 4)", "is a continuation entry (topic \"[]\") that does not follow"}}},
        {"two texts naming different colours", [](GoodContent& c) { c.Topic(9)["topic"] = "除了蓝色的门都可以。"; },
         {{kTopics, "topicDataList[8] (id 9)", "the two texts name different doors: the English text names red, the Chinese text blue"},
          {kTopics, "topicDataList[8] (id 9)", "the Chinese text (plain form \"除了{c}色的门都可以。\") reads as rule \"not:colour:blue\""}}},
        {"two texts naming different places", [](GoodContent& c) { c.Topic(1)["topic"] = "走下面的门。"; },
         {{kTopics, "topicDataList[0] (id 1)", "the English text names the top door, the Chinese text the bottom door"},
          {kTopics, "topicDataList[0] (id 1)", "reads as rule \"position:down\", but the stated rule is \"position:up\""}}},
        {"an English text that says left for what remains",
         [](GoodContent& c) { c.Topic(6)["englishTopic"] = "Two doors left: take the door opposite the top door."; },
         {{kTopics, "topicDataList[5] (id 6)", "the English text names the top and left doors, the Chinese text the top door"}}},
        {"a fact the table does not list",
         [](GoodContent& c) {
             c.Topic(8)["englishTopic"] = "Ice is this colour.";
             c.Topic(8)["topic"] = "冰是这个颜色。";
             c.Topic(8)["rule"] = "fact:ice";
         },
         {{kTopics, "topicDataList[7] (id 8)", "rule \"fact:ice\" names the fact \"ice\", which the content guide's fact table does not list"}}},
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
        {"the trick topic with its door there", [](GoodContent& c) {
             c.Topic(12)["color"] = "01234";
             c.Topic(12)["result"] = "3";
         }, {}},
        {"the trick topic with its door there and waiting as the result", [](GoodContent& c) { c.Topic(12)["color"] = "01234"; },
         {{kTopics, "topicDataList[11] (id 12)", "rule \"colour:blue:else:wait\" gives door 3, but result \"0\" says waiting"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoodContent content;
        c.change(content);
        ExpectExactly(content.Check(), c.expected);
    }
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
