/*
 * Checks that each analytics event goes two ways: to an in-memory list that is emptied when taken,
 * and, once a log file is set, to that file as one JSON line. The tests set the frame count by
 * hand so that the stamped frames are known. They also cover a missing file setting, a file that
 * cannot be opened, and text that needs escaping or is not valid UTF-8.
 */
#include "platform/services/firebase_analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/log.h"
#include "platform/time.h"
#include "support/game_reset.h"

namespace fs = std::filesystem;
using Platform::Services::AnalyticsEvent;
using Platform::Services::FirebaseAnalytics;

namespace {

// Line ends are dropped, and a file that cannot be opened gives an empty list rather than an
// error.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

class FirebaseAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::FreshProcess();
        // The process id keeps test processes running side by side out of each other's file.
        // Removing it next clears what an earlier process with the same id may have left.
        file = fs::temp_directory_path() / ("quizrun-analytics-" + std::to_string(::getpid()) + ".jsonl");
        fs::remove(file);
    }
    void TearDown() override {
        TestSupport::FreshProcess();
        fs::remove(file);
    }
    fs::path file;
};

TEST_F(FirebaseAnalyticsTest, WritesOneJsonLinePerEventAndKeepsThemForTheDriver) {
    // The temporary stream closes at the end of this statement, so the line is on disk before the
    // service opens the file.
    std::ofstream(file) << "{\"frame\":1,\"name\":\"earlier run\"}\n";
    FirebaseAnalytics::SetLogFile(file.string());
    Platform::Time::frameCount = 7;
    FirebaseAnalytics::LogEvent("自_流程_开始新手教学");
    Platform::Time::frameCount = 12;
    FirebaseAnalytics::LogEvent("自_排行_完成关卡", "关卡", "3");
    // The line break must be written as an escape. A raw one would split this event in two and
    // break the one-line-per-event rule.
    FirebaseAnalytics::LogEvent("quote \" and \\ and\nbreak");

    const std::vector<std::string> expected = {
        R"({"frame":1,"name":"earlier run"})",  // appended to, never truncated
        R"({"frame":7,"name":"自_流程_开始新手教学"})",
        R"({"frame":12,"name":"自_排行_完成关卡","param":"关卡","value":"3"})",
        R"({"frame":12,"name":"quote \" and \\ and\nbreak"})",
    };
    // The file is read while logging is still set up, so each line has to be written through by
    // the time LogEvent returns.
    EXPECT_EQ(ReadLines(file), expected);

    const auto events = FirebaseAnalytics::TakeEvents();
    // Three, not four: the line from the earlier run is in the file but was not logged by this
    // process.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], (AnalyticsEvent{7, "自_流程_开始新手教学", std::nullopt, std::nullopt}));
    EXPECT_EQ(events[1], (AnalyticsEvent{12, "自_排行_完成关卡", "关卡", "3"}));
    EXPECT_TRUE(FirebaseAnalytics::TakeEvents().empty());  // only those since the last call
}

TEST_F(FirebaseAnalyticsTest, WithoutAFileEventsAreOnlyKept) {
    FirebaseAnalytics::LogEvent("a");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(FirebaseAnalytics::TakeEvents().size(), 1u);
}

TEST_F(FirebaseAnalyticsTest, AnUnopenableFileGivesOneErrorLineAndEventsGoOn) {
    const std::string bad = (file.parent_path() / "no-such-folder-quizrun" / "analytics.jsonl").string();
    FirebaseAnalytics::SetLogFile(bad);
    FirebaseAnalytics::LogEvent("a");
    FirebaseAnalytics::LogEvent("b");
    const auto lines = Platform::Log::TakeCaptured();
    // Two events were logged but only one error line appears, so a bad path does not flood the
    // log. Both events are still kept.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find(bad), std::string::npos);
    EXPECT_EQ(FirebaseAnalytics::TakeEvents().size(), 2u);
}

TEST_F(FirebaseAnalyticsTest, MalformedTextStillMakesAValidLine) {
    // The byte 0xFF cannot occur in UTF-8, so it is replaced by U+FFFD, whose encoding is EF BF
    // BD. The space after each escape also matters: a hex escape takes in every hex digit that
    // follows, and the b of byte is one.
    const AnalyticsEvent event{3, "bad \xFF byte", std::nullopt, std::nullopt};
    EXPECT_EQ(event.ToJsonLine(), "{\"frame\":3,\"name\":\"bad \xEF\xBF\xBD byte\"}");
}
