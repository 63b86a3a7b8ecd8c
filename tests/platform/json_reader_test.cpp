/*
 * Checks how JsonReader fills plain structs from JSON text, using Item and Box as sample records
 * whose Fields method names the members to read. The tests separate three outcomes: text without
 * content gives no record and no log line, text that is not a JSON object gives no record and one
 * error, and a bad member inside a good object costs only that member. Errors go to the
 * process-wide log, which ErrorTexts empties, so the tests read it right after the parsing they
 * judge.
 */
#include "platform/json_reader.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/log.h"
#include "support/game_reset.h"

using Platform::JsonReader;
using Platform::Log;

namespace {

// Defaults that differ from zero, so a field that was wrongly overwritten shows.
struct Item {
    int32_t id = -1;
    float time = -1.0f;
    std::string name = "unset";
    bool on = false;
    // Calls the visitor with each member's JSON name and a reference to the member, so the reader
    // can write into it in place. A member not listed here would keep its default.
    template <class F>
    void Fields(F&& field) {
        field("id", id);
        field("time", time);
        field("name", name);
        field("on", on);
    }
};

struct Box {
    std::vector<Item> items;
    Item main;
    std::vector<int32_t> numbers;
    template <class F>
    void Fields(F&& field) {
        field("items", items);
        field("main", main);
        field("numbers", numbers);
    }
};

// Takes the captured lines out of the log, so a second call returns only what was logged in
// between. A line of another level than Error fails the test.
std::vector<std::string> ErrorTexts() {
    std::vector<std::string> out;
    for (const auto& line : Log::TakeCaptured()) {
        EXPECT_EQ(line.level, Platform::LogLevel::Error) << line.text;
        out.push_back(line.text);
    }
    return out;
}

}  // namespace

class JsonReaderTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::FreshProcess(); }
};

TEST_F(JsonReaderTest, FillsFieldsListsAndNestedRecords) {
    const auto box = JsonReader::FromJson<Box>(R"({
        "items": [{"id": 1, "time": 2.5, "name": "向上", "on": true}, {"id": 2, "time": 3, "name": "b"}],
        "main": {"id": 9},
        "numbers": [3, 1, 2],
        "unknown": {"ignored": true}
    })", "Datas/Box");
    ASSERT_TRUE(box);
    ASSERT_EQ(box->items.size(), 2u);
    EXPECT_EQ(box->items[0].id, 1);
    EXPECT_FLOAT_EQ(box->items[0].time, 2.5f);
    EXPECT_EQ(box->items[0].name, "向上");
    EXPECT_TRUE(box->items[0].on);
    EXPECT_EQ(box->items[1].id, 2);
    EXPECT_FLOAT_EQ(box->items[1].time, 3.0f);  // an integer is fine for a float
    EXPECT_FALSE(box->items[1].on);             // absent: default
    EXPECT_EQ(box->main.id, 9);
    EXPECT_EQ(box->main.name, "unset");
    EXPECT_EQ(box->numbers, (std::vector<int32_t>{3, 1, 2}));
    // The unknown member and the absent ones log nothing.
    EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(JsonReaderTest, AbsentAndDifferentlyCasedMembersKeepDefaults) {
    const auto item = JsonReader::FromJson<Item>(R"({"ID": 5, "Name": "x", "time": 1})", "f");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->id, -1);
    EXPECT_EQ(item->name, "unset");
    EXPECT_FLOAT_EQ(item->time, 1.0f);
    EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(JsonReaderTest, IntegerRangeIsThe32BitRange) {
    const auto low = JsonReader::FromJson<Item>(R"({"id": -2147483648})", "f");
    const auto high = JsonReader::FromJson<Item>(R"({"id": 2147483647})", "f");
    ASSERT_TRUE(low && high);
    EXPECT_EQ(low->id, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(high->id, std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(JsonReaderTest, AMemberOfTheWrongTypeKeepsItsDefaultWithOneErrorLine) {
    struct Case {
        const char* json;
        const char* member;
    };
    // 2147483648 and -2147483649 lie one step outside the int32_t range, 18446744073709551615 is
    // 2^64 - 1 and too big even for a signed 64-bit integer, and 1e39 fits a double but not a
    // float, whose largest value is about 3.4e38.
    const Case cases[] = {
        {R"({"id": "5"})", "id"},
        {R"({"id": 5.5})", "id"},
        {R"({"id": 2147483648})", "id"},
        {R"({"id": -2147483649})", "id"},
        {R"({"id": 18446744073709551615})", "id"},
        {R"({"id": null})", "id"},
        {R"({"time": "fast"})", "time"},
        {R"({"time": 1e39})", "time"},
        {R"({"name": 5})", "name"},
        {R"({"name": ["a"]})", "name"},
        {R"({"on": 1})", "on"},
    };
    for (const auto& c : cases) {
        const auto item = JsonReader::FromJson<Item>(c.json, "Datas/Odd");
        ASSERT_TRUE(item) << c.json;
        EXPECT_EQ(item->id, -1) << c.json;
        EXPECT_FLOAT_EQ(item->time, -1.0f) << c.json;
        EXPECT_EQ(item->name, "unset") << c.json;
        EXPECT_FALSE(item->on) << c.json;
        const auto errors = ErrorTexts();
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_NE(errors[0].find("Datas/Odd"), std::string::npos) << errors[0];
        // The quotes are part of the search text, so a longer path that merely ends in the
        // member's name does not match.
        EXPECT_NE(errors[0].find(std::string("\"") + c.member + "\""), std::string::npos) << errors[0];
    }
}

TEST_F(JsonReaderTest, WrongTypesInsideListsKeepPositions) {
    const auto box = JsonReader::FromJson<Box>(
        R"({"items": [{"id": 1}, 7, {"id": "x", "name": "kept"}], "main": [], "numbers": {"a": 1}})", "Datas/Box");
    ASSERT_TRUE(box);
    ASSERT_EQ(box->items.size(), 3u);
    EXPECT_EQ(box->items[0].id, 1);
    EXPECT_EQ(box->items[1].id, -1);  // not an object: a default element in its place
    EXPECT_EQ(box->items[2].id, -1);
    EXPECT_EQ(box->items[2].name, "kept");
    EXPECT_EQ(box->main.id, -1);
    EXPECT_TRUE(box->numbers.empty());
    const auto errors = ErrorTexts();
    // One line for each fault: element 1 as a whole, the id of element 2, and the two members
    // whose JSON kind is swapped, an array for a record and an object for a list.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("\"items[1]\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"items[2].id\""), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("\"main\""), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find("\"numbers\""), std::string::npos) << errors[3];
}

TEST_F(JsonReaderTest, EmptyTextYieldsNoRecordSilently) {
    // EF BB BF is the UTF-8 byte order mark; with nothing but whitespace after it the text still
    // counts as empty.
    for (const char* text : {"", "  \r\n\t", "\xEF\xBB\xBF", "\xEF\xBB\xBF \n"}) {
        EXPECT_FALSE(JsonReader::FromJson<Item>(text, "Datas/Empty")) << '"' << text << '"';
    }
    EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(JsonReaderTest, TextThatIsNotAJsonObjectYieldsNoRecordAndOneErrorLine) {
    const char* texts[] = {
        "levelDataList = none",
        R"({"id": 1)",
        R"({"id": 1} trailing)",
        "[1, 2]",
        "42",
        "{\"name\": \"\xFF\"}",  // a string that is not UTF-8
    };
    for (const char* text : texts) {
        EXPECT_FALSE(JsonReader::FromJson<Item>(text, "Datas/LevelData")) << text;
        const auto errors = ErrorTexts();
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_NE(errors[0].find("Datas/LevelData"), std::string::npos) << errors[0];
    }
}

TEST_F(JsonReaderTest, AByteOrderMarkIsAccepted) {
    // An ordinary literal, because a raw string would keep the \x escapes as plain characters.
    const auto item = JsonReader::FromJson<Item>("\xEF\xBB\xBF{\"id\": 3}", "f");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->id, 3);
}
