// The headless program as a player's tools run it: commands on stdin or in a script, answers on stdout.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1;
    std::vector<nlohmann::json> answers;
};

class HeadlessProgram : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quizrun-headless-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs quizrun with `args`, feeding `input` on stdin; stdout must hold JSON answers only.
    ProgramRun Start(const std::string& args, const std::string& input, bool answersOnly = true) {
        const fs::path in = dir / "input.txt";
        std::ofstream(in) << input;
        const std::string command = std::string(QUIZRUN_BINARY) + " --headless --data-dir " + (dir / "data").string() +
                                    " " + args + " < " + in.string() + " 2>" + (dir / "log.txt").string();
        ProgramRun run;
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string out;
        std::array<char, 4096> buffer{};
        size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
        run.status = WEXITSTATUS(::pclose(pipe));
        std::istringstream lines(out);
        for (std::string line; answersOnly && std::getline(lines, line);) run.answers.push_back(nlohmann::json::parse(line));
        return run;
    }

    fs::path dir;
};

}  // namespace

TEST_F(HeadlessProgram, DriverAnswersEachLineAndGoesOnAfterBadOnes) {
    const ProgramRun run = Start("--driver", "{\"cmd\":\"state\"}\nnot json\n{\"cmd\":\"warp\"}\n{\"cmd\":\"tick\",\"frames\":2}\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.answers.size(), 4u);
    EXPECT_EQ(run.answers[0]["data"]["heart"], 0);
    EXPECT_EQ(run.answers[0]["data"]["pageID"], 2);
    EXPECT_EQ(run.answers[1]["ok"], false);
    EXPECT_EQ(run.answers[2]["ok"], false);
    EXPECT_EQ(run.answers[3]["frame"], 2);
}

TEST_F(HeadlessProgram, ScriptGoesOnAfterAFailedAnswerAndExitsWithOne) {
    const fs::path script = dir / "journey.jsonl";
    // The closing quit of a script does not hide the failure before it.
    std::ofstream(script) << "{\"cmd\":\"expect\",\"state\":\"data.heart\",\"equals\":9}\n{\"cmd\":\"tick\"}\n"
                             "{\"cmd\":\"quit\"}\n";
    const ProgramRun failed = Start("--script " + script.string(), "");
    EXPECT_EQ(failed.status, 1);
    ASSERT_EQ(failed.answers.size(), 3u);
    EXPECT_NE(failed.answers[0]["error"].get<std::string>().find("got 0"), std::string::npos);

    std::ofstream(script) << "{\"cmd\":\"expect\",\"state\":\"data.heart\",\"equals\":0}\n{\"cmd\":\"quit\"}\n{\"cmd\":\"tick\"}\n";
    const ProgramRun passed = Start("--script " + script.string(), "");
    EXPECT_EQ(passed.status, 0);
    EXPECT_EQ(passed.answers.size(), 2u);  // nothing after quit
}

TEST_F(HeadlessProgram, ProgressAndAnalyticsAreKeptInTheDataFolder) {
    Start("--driver", "{\"cmd\":\"prefs\",\"set\":{\"heart\":7}}\n{\"cmd\":\"tick\",\"frames\":3}\n");
    const ProgramRun again = Start("--driver", "{\"cmd\":\"state\"}\n");
    EXPECT_EQ(again.answers.at(0)["data"]["heart"], 7);
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite"));
}

TEST_F(HeadlessProgram, BadOptionsAreRefusedWithAnError) {
    EXPECT_NE(Start("--dt banana", "", false).status, 0);
    EXPECT_NE(Start("--firebase Sometimes", "", false).status, 0);
    EXPECT_EQ(Start("--help", "", false).status, 0);
}
