// The content checker on small asset trees: every fault is named with its file and entry, clean content
// passes, the scenes' label keys are checked against the tables, and `quizrun lint` exits accordingly.
#include "tools/content_checker.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/font.h"
#include "platform/temp_dir.h"
#include "support/level_session.h"
#include "tools/content_problems.h"

namespace {

using Tools::CheckOptions;
using Tools::ContentChecker;
using Tools::ContentProblem;
using Tools::LabelKey;
using ContentTests::ExpectExactly;

const std::string kLint = std::string(QUIZRUN_TEST_FIXTURES) + "/lint/";

// The checks of the files' shape alone, against the game's content guide: the fixtures of those checks
// are too small to be fair levels and carry no rules.
CheckOptions ShapeOnly(std::optional<std::vector<LabelKey>> labels = std::nullopt) {
    CheckOptions options;
    options.guide = QUIZRUN_CONTENT_GUIDE;
    options.labelKeys = std::move(labels);
    options.answers = false;
    options.fairness = false;
    options.media = false;  // the small fixtures carry no sounds or settings
    return options;
}

// Every check of the content, against the game's content guide (the small fixtures carry no sounds or
// settings).
CheckOptions Everything(std::optional<std::vector<LabelKey>> labels = std::nullopt) {
    CheckOptions options;
    options.guide = QUIZRUN_CONTENT_GUIDE;
    options.labelKeys = std::move(labels);
    options.media = false;
    return options;
}

// Checking builds the real scenes: every singleton they touch starts fresh.
class ContentCheckerTest : public TestSupport::LevelSession {};

// Labels of made-up scenes, for the fixtures' small tables.
const std::vector<LabelKey> kFixtureLabels = {
    {"StartSpace", "Canvas/a", "a"},
    {"MainMenu", "Canvas/b", "b"},
    {"StartSpace", "Canvas/panel/Title", "title"},
    {"MainMenu", "Canvas/other/Title", "title"},
};

TEST_F(ContentCheckerTest, NamesEachBrokenRuleWithItsFileAndEntry) {
    ExpectExactly(ContentChecker::Check(kLint + "broken", ShapeOnly(kFixtureLabels)), {
        // files the game cannot read
        {"Datas/missing", "", "is missing"},
        {"Datas/not_json.json", "", "is not valid JSON"},
        {"Datas/picture.png", "", "is a picture, not a text asset"},
        {"Datas/twice", "", "names more than one file"},
        // levels
        {"Datas/LevelData.json", "levelDataList[7] (id 7)", "has no \"topicData\" string"},
        {"Datas/LevelData.json", "levelDataList[7] (id 7)", "names no topic file"},
        {"Datas/LevelData.json", "levelDataList[7] (id 7)", "time 0 leaves no countdown"},
        {"Datas/LevelData.json", "levelDataList[1] (id 1)", "price -5 is negative"},
        {"Datas/LevelData.json", "levelDataList[2] (id 2)", "\"time\" is out of range (1e+39)"},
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
        {"Localization/ChineseSimplified.txt", "",
         "has no key \"b\" (Localization/English.txt has it), so the label Canvas/b of scene MainMenu shows its fallback"},
        {"Localization/English.txt", "", "has no key \"c\" (Localization/ChineseSimplified.txt has it)"},
        {"Localization/ChineseSimplified.txt", "",
         "has no key \"title\", so the label Canvas/panel/Title of scene StartSpace (and 1 more label) shows"},
        {"Localization/English.txt", "", "has no key \"title\", so the label Canvas/panel/Title"},
    });
}

const std::vector<LabelKey> kGoodLabels = ContentTests::GoodContent::kLabels;

TEST_F(ContentCheckerTest, CleanContentHasNoProblems) {
    // A first entry bound to an ordinary topic (the shuffle always takes the first pair whole), a pair with
    // its continuation, waiting with every door hidden, a shown answer door, a non-ASCII door code on a
    // topic that asks for a place, "=" in a table text, a rule of every kind: all fine.
    const auto report = ContentChecker::Report(kLint + "good", Everything(kGoodLabels));
    ExpectExactly(report.problems, {});
    EXPECT_EQ(report.stats.topics, 17u);  // the tutorial's six and eleven
    EXPECT_EQ(report.stats.continuations, 1u);
    EXPECT_EQ(report.stats.rules, 18u);
    EXPECT_EQ(report.stats.topicsProven, 17u) << "every text of the fixture reads into its rule";
    EXPECT_EQ(report.stats.continuationsProven, 1u);
    EXPECT_GT(report.stats.facts, 10u);
}

TEST_F(ContentCheckerTest, EveryLabelKeyOfTheRealScenesMustBeInBothTables) {
    // Two levels, one world, and tables that know only the wait panel's title.
    const auto problems = ContentChecker::Check(kLint + "short", ShapeOnly());
    EXPECT_EQ(Platform::Engine::liveObjectCount(), 0);  // the scenes built for the check are gone

    std::vector<ContentProblem> problemsBuilding;
    Platform::Resources::SetRoot(kLint + "short");
    const std::vector<LabelKey> labels = ContentChecker::SceneLabelKeys(problemsBuilding);
    ExpectExactly(problemsBuilding, {});
    // Hidden panels count too.
    for (const LabelKey& known : {LabelKey{"StartSpace", "Canvas/panelWait/Title", "level.panelWait.title"},
                                  LabelKey{"StartSpace", "Canvas/panelTiShi/btnTiShi/Text", "level.panelTiShi.btnTiShi"},
                                  LabelKey{"StartSpace", "Canvas/panelSucceed/img_Blue/btn_OK/Text", "level.panelSucceed.btn_OK"}})
        EXPECT_NE(std::find(labels.begin(), labels.end(), known), labels.end()) << known.path;

    // One problem per table for each key but the known one, and the world without its levels.
    std::set<std::string> expected;
    for (const LabelKey& label : labels)
        if (label.key != "level.panelWait.title") expected.insert(label.key);
    std::map<std::string, std::set<std::string>> reported;
    for (const auto& p : problems) {
        if (p.file == "Datas/WorldData.json") {
            EXPECT_EQ(p.entry, "worldDataList[0] (id 0)");
            EXPECT_EQ(p.reason, "shows levels 0 to 3, but the level list ends at level 1");
            continue;
        }
        ASSERT_EQ(p.reason.rfind("has no key \"", 0), 0u) << ContentChecker::Format(p);
        const std::string key = p.reason.substr(12, p.reason.find('"', 12) - 12);
        EXPECT_TRUE(reported[p.file].insert(key).second) << "twice: " << ContentChecker::Format(p);
    }
    EXPECT_EQ(reported["Localization/English.txt"], expected);
    EXPECT_EQ(reported["Localization/ChineseSimplified.txt"], expected);
    EXPECT_NE(std::find_if(problems.begin(), problems.end(), [](const ContentProblem& p) {
                  return p.reason.find("\"level.panelSucceed.btn_OK\", so the label Canvas/panelSucceed/img_Yeall/btn_OK/Text "
                                       "of scene StartSpace (and 2 more labels)") != std::string::npos;
              }), problems.end());
}

TEST_F(ContentCheckerTest, ScenesAreNotBuiltIntoARunningGame) {
    Platform::GameObject::Create("running");
    std::vector<ContentProblem> problems;
    EXPECT_TRUE(ContentChecker::SceneLabelKeys(problems).empty());
    ExpectExactly(problems, {{"scenes", "", "a game is running in this process"}});
    EXPECT_EQ(Platform::Engine::liveObjectCount(), 1);
}

TEST_F(ContentCheckerTest, ContentTheGameCannotStartFrom) {
    ExpectExactly(ContentChecker::Check(kLint + "unreadable", Everything()), {
        {"Datas/LevelData.txt", "", "is empty"},
        {"Datas/WorldData.json", "", "is not valid JSON"},
        {"Localization/ChineseSimplified", "", "is missing"},
        {"Localization/English", "", "is missing"},
        {"StartSpace", "", "not built, so the keys of its labels are not checked: no level"},
    });
    const std::string nowhere = kLint + "no such folder";
    ExpectExactly(ContentChecker::Check(nowhere), {{nowhere.c_str(), "", "is not a folder"}});
    // Without its guide the content cannot be proven: that alone fails the check.
    CheckOptions noGuide = Everything(kGoodLabels);
    noGuide.guide = kLint + "no such guide.md";
    ExpectExactly(ContentChecker::Check(kLint + "good", noGuide), {{noGuide.guide.c_str(), "", "is missing: without the content guide"}});
}

TEST_F(ContentCheckerTest, PutsTheGamesAssetsFolderBack) {
    Platform::Resources::SetRoot("/somewhere/else");
    ContentChecker::Check(kLint + "short", ShapeOnly());
    EXPECT_EQ(Platform::Resources::Root(), "/somewhere/else");
}

// `quizrun lint` as a content author runs it.
int RunLint(const std::string& folder, std::string& out, const std::string& guide = QUIZRUN_CONTENT_GUIDE) {
    const std::string command = std::string(QUIZRUN_BINARY) + " lint --assets '" + folder + "'" +
                                (guide.empty() ? "" : " --guide '" + guide + "'") + " 2>/dev/null";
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

    // The shipped content is clean, label keys of the real scenes included, with the guide beside it in
    // the checkout; the summary names the metric and what the content holds.
    out.clear();
    EXPECT_EQ(RunLint(QUIZRUN_SOURCE_ASSETS, out, ""), 0) << out;
    EXPECT_NE(out.find(" rules; every topic and every continuation room proven from both its texts; "), std::string::npos) << out;
    EXPECT_NE(out.find(std::filesystem::exists(Platform::Font::kNotoSansCjkPath) ? "text measured with /usr/share/fonts"
                                                                                : "text measured with the fixed metric"),
              std::string::npos) << out;
}

// A copy of the game's assets with one fault of each kind that only the built scenes show.
TEST_F(ContentCheckerTest, ScenesShowNoLabelTooTallNorAnyMissingPicture) {
    namespace fs = std::filesystem;
    for (const bool realFont : {false, true}) {
        SCOPED_TRACE(realFont ? "the game's font" : "the fixed metric");
        if (realFont && !Platform::Font::UseInstalled()) GTEST_SKIP() << "no Noto Sans CJK on this machine";
        // The game's own content fits, and so does the four-world folder of the map tests (whose short
        // texts, which other tests show, are no plain forms: its answers are not read).
        ExpectExactly(ContentChecker::Check(QUIZRUN_SOURCE_ASSETS), {});
        CSingletn<DataManager>::ResetForTests();  // the level lists are read once a process
        CheckOptions mapFolder = Everything();
        mapFolder.answers = false;
        ExpectExactly(ContentChecker::Check(QUIZRUN_TEST_FIXTURES "/worlds4", mapFolder), {});
        CSingletn<DataManager>::ResetForTests();

        TempDir copy;
        fs::copy(QUIZRUN_SOURCE_ASSETS, copy.path, fs::copy_options::recursive);
        fs::remove(copy / "Texture/heart.png");
        WriteFile(copy / "Texture/button_lv1.png", "not a picture");
        // A table text too long for its label, a spaced title too wide, a topic too long for its box.
        const fs::path english = copy / "Localization/English.txt";
        std::ifstream in(english, std::ios::binary);
        std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto replace = [&](const std::string& from, const std::string& to) {
            const size_t at = table.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            table.replace(at, from.size(), to);
        };
        replace("menu.title=Quiz Run", "menu.title=Quiz Run Quiz Run Quiz Run");
        replace("menu.world.name1=Mirror Halls\n", "");
        replace("level.panelWait.title=", "level.panelWait.title=" + std::string(400, 'W') + " ");
        WriteFile(english, table);
        const nlohmann::json levels = nlohmann::json::parse(std::ifstream(copy / "Datas/LevelData.json"));
        const std::string topicFile = "Datas/" + levels["levelDataList"][1]["topicData"].get<std::string>() + ".json";
        nlohmann::json topics = nlohmann::json::parse(std::ifstream(copy / topicFile));
        std::string words;
        for (int i = 0; i < 120; ++i) words += "word ";
        topics["topicDataList"][0]["englishTopic"] = words;
        // A line break where the box wraps again: "yellow:" alone on the middle line.
        topics["topicDataList"][1]["englishTopic"] = "Go down, unless the left door is yellow:\\nthen go right.";
        WriteFile(copy / topicFile, topics.dump());
        const std::string firstTopic = "topicDataList[0] (id " + topics["topicDataList"][0]["id"].dump() + ")";
        const std::string secondTopic = "topicDataList[1] (id " + topics["topicDataList"][1]["id"].dump() + ")";

        std::vector<ContentTests::Expected> layout;
        if (realFont) {  // lines are judged as a player sees them, with the game's font
            layout.push_back({topicFile.c_str(), firstTopic.c_str(), "the English topic lays out in 20 lines; a topic takes at most 3"});
            layout.push_back({topicFile.c_str(), secondTopic.c_str(),
                              "the English topic lays out unevenly: line 2 of 3, \"yellow:\", is under a third of the longest"});
        }
        std::vector<ContentTests::Expected> expected = {
            {"Texture/heart.png", "", "is missing: MainMenu Canvas/"},
            {"Texture/button_lv1.png", "", "cannot be decoded as a PNG picture: MainMenu Canvas/"},
            {"MainMenu", "Canvas/Title", "in English is"},
            {"MainMenu", "Canvas/Title", "wide with its letter spacing, wider than its"},
            {"StartSpace", "Canvas/panelWait/Title", "in English is"},
            {"StartSpace", "Canvas/panelWait/Title", "tall, taller than its"},
            {topicFile.c_str(), firstTopic.c_str(), "the English topic is"},
            {"Localization/English.txt", "",
             "has no key \"menu.world.name1\" (Localization/ChineseSimplified.txt has it), so the label "
             "Canvas/slidePage/content/World1/Image/Title of scene MainMenu shows its fallback text"},
        };
        expected.insert(expected.end(), layout.begin(), layout.end());
        ExpectExactly(ContentChecker::Check(copy.path.string(), ShapeOnly()), expected);
        Platform::Log::TakeCaptured();
    }
}

// A copy of the game's assets with the files beside the content broken: sounds missing, cut short and
// undecodable, settings missing and malformed, and content files that stand there but cannot be read.
TEST_F(ContentCheckerTest, NamesEverySoundAndSettingsFileAndEveryFileThatCannotBeRead) {
    namespace fs = std::filesystem;
    TempDir copy, outside;
    fs::copy(QUIZRUN_SOURCE_ASSETS, copy.path, fs::copy_options::recursive);
    fs::remove(copy / "Audio/click.ogg");
    const std::string die = ReadFile(copy / "Audio/die.ogg");
    WriteFile(copy / "Audio/die.ogg", die.substr(0, die.size() / 2));
    // One whole Ogg page, marked first and last, that holds no Vorbis stream.
    std::string page = std::string("OggS") + '\0' + '\6' + std::string(20, '\0') + '\1' + '\3' + "abc";
    WriteFile(copy / "Audio/slide.ogg", page);
    fs::remove(copy / "Settings/Pangolin.json");
    WriteFile(copy / "Settings/AdMob.json", "[1, 2]");
    auto test = nlohmann::json::parse(ReadFile(copy / "Settings/AdMobTest.json"));
    test["ADMOB_ANDROID_TEST_BANNER"] = 7;
    test.erase("ADMOB_IOS_TEST_NATIVE");
    WriteFile(copy / "Settings/AdMobTest.json", test.dump());
    fs::remove(copy / "Datas/level5.json");
    fs::create_directory(copy / "Datas/level5.json");
    fs::copy_file(copy / "Datas/level6.json", outside / "level6.json");
    fs::remove(copy / "Datas/level6.json");
    fs::create_symlink(outside / "level6.json", copy / "Datas/level6.json");

    CheckOptions options;
    options.answers = false;  // the two unread levels leave their worlds short
    options.fairness = false;
    ExpectExactly(ContentChecker::Check(copy.path.string(), options), {
        {"Audio/click.ogg", "", "is missing: MainMenu MusicControl plays it"},
        {"Audio/die.ogg", "", "is truncated: its last Ogg page needs"},
        {"Audio/slide.ogg", "", "cannot be decoded as Ogg Vorbis: not an Ogg Vorbis stream"},
        {"Settings/Pangolin", "", "is missing: the game reads its advertisement ids from it"},
        {"Settings/AdMob.json", "", "is not a JSON object"},
        {"Settings/AdMobTest.json", "ADMOB_ANDROID_TEST_BANNER", "is not a string"},
        {"Settings/AdMobTest.json", "", "has no \"ADMOB_IOS_TEST_NATIVE\""},
        {"Datas/level5.json", "", "cannot be read: it is a folder, not a file (named by Datas/LevelData.json levelDataList[5]"},
        {"Datas/level6.json", "", "cannot be read: it is a link out of the assets folder, which the game does not follow"},
    });
    CSingletn<DataManager>::ResetForTests();
    Platform::Log::TakeCaptured();
}

}  // namespace

namespace {

// The good fixture, copied, with one file replaced.
std::string GoodContentWith(const TempDir& dir, const std::string& file, const std::string& text) {
    std::filesystem::copy(kLint + "good", dir.path, std::filesystem::copy_options::recursive);
    WriteFile(dir / file, text);
    return dir.path.string();
}

}  // namespace

// Content that crashed the checker: a table key that is not UTF-8 (its quoting threw), and an entry
// nested 100,000 deep (copying it overflowed the stack). Both are reported with file and reason.
TEST_F(ContentCheckerTest, ReportsBadBytesAndDeepNestingInsteadOfCrashing) {
    std::ifstream english(kLint + "good/Localization/English.txt", std::ios::binary);
    const std::string table((std::istreambuf_iterator<char>(english)), std::istreambuf_iterator<char>());
    {
        TempDir dir;
        const std::string root = GoodContentWith(dir, "Localization/English.txt", table + "\n\xff\xfekey=text");
        const auto problems = ContentChecker::Check(root, Everything(kGoodLabels));
        bool named = false;
        for (const auto& p : problems)
            named = named || (p.file == "Localization/ChineseSimplified.txt" && p.reason.find("\xEF\xBF\xBD") != std::string::npos);
        EXPECT_TRUE(named) << "the key missing from the other table is quoted";
        std::string out;
        EXPECT_EQ(RunLint(root, out), 1);
        EXPECT_NE(out.find("Localization/ChineseSimplified.txt"), std::string::npos) << out;
    }
    {
        TempDir dir;
        const size_t depth = 100000;  // past what the stack took when the entry was copied
        const std::string deep = R"({"worldDataList":[{"id":0,"conditionSilver":0,"conditionGold":0,"name":"a"},)"
                                 R"({"id":1,"name":)" + std::string(depth, '[') + std::string(depth, ']') + "}]}";
        const std::string root = GoodContentWith(dir, "Datas/WorldData.json", deep);
        const auto problems = ContentChecker::Check(root, Everything(kGoodLabels));
        bool named = false;
        for (const auto& p : problems)
            named = named || (p.file == "Datas/WorldData.json" && p.entry == "worldDataList[1] (id 1)" &&
                              p.reason.find("nested too deep") != std::string::npos);
        EXPECT_TRUE(named);
        std::string out;
        EXPECT_EQ(RunLint(root, out), 1);
        EXPECT_NE(out.find("Datas/WorldData.json: worldDataList[1] (id 1): is nested too deep"), std::string::npos) << out;
    }
}
