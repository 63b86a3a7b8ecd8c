// The content checker on small asset trees: every fault is named with its file and entry, clean content
// passes, and `quizrun lint` exits accordingly.
#include "tools/content_checker.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/resources.h"

namespace {

using Tools::ContentChecker;
using Tools::ContentProblem;

const std::string kLint = std::string(QUIZRUN_TEST_FIXTURES) + "/lint/";

struct Expected {
    const char* file;
    const char* entry;
    const char* reason;  // a part of the reason
};

bool Matches(const ContentProblem& p, const Expected& e) {
    return p.file == e.file && p.entry == e.entry && p.reason.find(e.reason) != std::string::npos;
}

// Every expected problem is reported, and nothing else is.
void ExpectExactly(const std::vector<ContentProblem>& problems, const std::vector<Expected>& expected) {
    for (const auto& e : expected) {
        bool found = false;
        for (const auto& p : problems) found = found || Matches(p, e);
        EXPECT_TRUE(found) << "not reported: " << e.file << ": " << e.entry << ": ..." << e.reason << "...";
    }
    for (const auto& p : problems) {
        bool known = false;
        for (const auto& e : expected) known = known || Matches(p, e);
        EXPECT_TRUE(known) << "unexpected: " << ContentChecker::Format(p);
    }
}

class ContentCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Resources::ResetForTests();
        Platform::Log::SetEcho(false);
        Platform::Log::ResetForTests();
    }
    void TearDown() override {
        Platform::Resources::ResetForTests();
        Platform::Log::SetEcho(true);
    }
};

TEST_F(ContentCheckerTest, NamesEachBrokenRuleWithItsFileAndEntry) {
    ExpectExactly(ContentChecker::Check(kLint + "broken"), {
        // files the game cannot read
        {"Datas/missing", "", "is missing"},
        {"Datas/not_json.json", "", "is not valid JSON"},
        {"Datas/picture.png", "", "is a picture, not a text asset"},
        {"Datas/twice", "", "names more than one file"},
        // levels
        {"Datas/LevelData.json", "levelDataList[7] (id 7)", "has no \"topicData\" string"},
        {"Datas/LevelData.json", "levelDataList[7] (id 7)", "names no topic file"},
        {"Datas/LevelData.json", "levelDataList[7] (id 7)", "time 0 leaves no countdown"},
        {"Datas/empty_list.json", "topicDataList", "holds no topics"},
        {"Datas/too_many.json", "topicDataList", "holds 100 topics"},
        // fields
        {"Datas/fields.json", "topicDataList[0] (id 1)", "has no \"noDoors\" string"},
        {"Datas/fields.json", "topicDataList[1] (id 2)", "color \"012\" has 3 characters"},
        {"Datas/fields.json", "topicDataList[2] (id 3)", "\"result\" is not a string"},
        {"Datas/WorldData.json", "worldDataList[2] (id 2)", "\"conditionGold\" is not a 32-bit integer"},
        // bound pairs
        {"Datas/pairs.json", "topicDataList[1] (id 2)", "continuation entry (topic \"[]\") that does not follow"},
        {"Datas/pairs.json", "topicDataList[2] (id 3)", "the next entry is not a continuation entry"},
        {"Datas/pairs.json", "topicDataList[5] (id 6)", "pairs cannot be chained"},
        {"Datas/pairs.json", "topicDataList[7] (id 8)", "is the last entry"},
        // answers
        {"Datas/answers.json", "topicDataList[0] (id 1)", "names door 2, which noDoors \"2\" hides"},
        {"Datas/answers.json", "topicDataList[1] (id 2)", "result \"\" holds no answer digit"},
        {"Datas/answers.json", "topicDataList[2] (id 3)", "result \"x9\" holds no answer digit"},
        {"Datas/answers.json", "topicDataList[3] (id 4)", "names door 4, which noDoors \"4\" hides"},
        // worlds and their rooms
        {"Datas/WorldData.json", "worldDataList[3] (id 3)", "shows levels 10 to 12, but the level list ends at level 9"},
        {"Material/home/0.mat", "texture", "\"Texture/none\", which is not a picture"},
        {"Material/home/1.mat", "", "is not a JSON object"},
        {"Material/home/2", "", "is missing"},
        {"Material/home/3.mat", "color", "is not a colour"},
        {"Material/home/3.mat", "emission", "is not a colour"},
        // string tables
        {"Localization/English.txt", "line 2", "has no \"=\""},
        {"Localization/English.txt", "line 3", "carriage return"},
        {"Localization/English.txt", "line 4", "repeats key \"a\" of line 1"},
        {"Localization/English.txt", "line 5", "the file ends with a line feed"},
        {"Localization/ChineseSimplified.txt", "line 2", "is empty"},
        {"Localization/ChineseSimplified.txt", "", "has no key \"b\""},
        {"Localization/English.txt", "", "has no key \"c\""},
    });
}

TEST_F(ContentCheckerTest, CleanContentHasNoProblems) {
    // A first entry bound to an ordinary topic (the shuffle always takes the first pair whole), a pair with
    // its continuation, waiting with every door hidden, a shown answer door, a non-ASCII door code, "=" in
    // a table text: all fine.
    ExpectExactly(ContentChecker::Check(kLint + "good"), {});
}

TEST_F(ContentCheckerTest, ContentTheGameCannotStartFrom) {
    ExpectExactly(ContentChecker::Check(kLint + "unreadable"), {
        {"Datas/LevelData.txt", "", "is empty"},
        {"Datas/WorldData.json", "", "is not valid JSON"},
    });
    const std::string nowhere = kLint + "no such folder";
    ExpectExactly(ContentChecker::Check(nowhere), {{nowhere.c_str(), "", "is not a folder"}});
}

TEST_F(ContentCheckerTest, PutsTheGamesAssetsFolderBack) {
    Platform::Resources::SetRoot("/somewhere/else");
    ContentChecker::Check(kLint + "good");
    EXPECT_EQ(Platform::Resources::Root(), "/somewhere/else");
}

// `quizrun lint` as a content author runs it.
int RunLint(const std::string& folder, std::string& out) {
    const std::string command = std::string(QUIZRUN_BINARY) + " lint --assets '" + folder + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    return WEXITSTATUS(::pclose(pipe));
}

TEST_F(ContentCheckerTest, LintCommandExitsNonZeroAndNamesTheEntry) {
    std::string out;
    EXPECT_EQ(RunLint(kLint + "broken", out), 1);
    EXPECT_NE(out.find("Datas/pairs.json: topicDataList[7] (id 8): has bindNext 1 but is the last entry"),
              std::string::npos) << out;
    EXPECT_NE(out.find("problems"), std::string::npos) << out;

    out.clear();
    EXPECT_EQ(RunLint(kLint + "good", out), 0) << out;
}

}  // namespace
