// The headless program as a player's tools run it: commands on stdin or in a script, answers on stdout.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/json.h"

namespace {

namespace fs = std::filesystem;

// The size of a file another process is writing; 0 while it does not exist yet.
uintmax_t SizeOf(const fs::path& file) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

struct ProgramRun {
    int status = -1;
    std::vector<Platform::Json> answers;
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
        for (std::string line; answersOnly && std::getline(lines, line);) run.answers.push_back(Platform::Json::parse(line));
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
    // A folder given as the font is refused as a usage error, by the game and by its text check alike.
    EXPECT_EQ(Start("--font " + dir.string(), "", false).status, 2);
    EXPECT_EQ(Start("texts --font " + dir.string(), "", false).status, 2);
    EXPECT_EQ(Start("--help", "", false).status, 0);
}

// An empty data folder name is an error, not the player's own folder in their home.
TEST_F(HeadlessProgram, AnEmptyDataFolderNameIsAnError) {
    const std::string log = (dir / "log.txt").string();
    const std::string command = "HOME=" + (dir / "home").string() + " XDG_DATA_HOME= " + QUIZRUN_BINARY +
                                " --headless --data-dir '' < /dev/null > /dev/null 2>" + log;
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream in(log);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("--data-dir needs a folder"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(dir / "home" / ".local")) << "nothing is written to the home folder";
}

// A line nested 100,000 deep is refused with ok:false; the program survives it and answers the next.
TEST_F(HeadlessProgram, ADeeplyNestedLineIsRefusedAndTheNextIsAnswered) {
    const std::string deep = "{\"cmd\":\"tick\",\"x\":" + std::string(100000, '[') + std::string(100000, ']') +
                             ",\"frames\":1}\n";
    const std::string tooLong = "{\"cmd\":\"tick\",\"pad\":\"" + std::string(2 * 1048576, 'x') + "\"}\n";
    const ProgramRun run = Start("--driver", deep + tooLong + "{\"cmd\":\"tick\",\"frames\":2}\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.answers.size(), 3u);
    EXPECT_EQ(run.answers[0]["ok"], false);
    EXPECT_NE(run.answers[0]["error"].get<std::string>().find("nested deeper than 64"), std::string::npos);
    EXPECT_NE(run.answers[1]["error"].get<std::string>().find("longer than 1048576 bytes"), std::string::npos);
    EXPECT_EQ(run.answers[2]["frame"], 2);
}

// Keys are stored with their length: one holding a NUL byte is not read back under another's name.
TEST_F(HeadlessProgram, AKeyHoldingANulByteStaysItsOwnKeyAcrossARestart) {
    Start("--driver", "{\"cmd\":\"prefs\",\"set\":{\"heart\\u0000x\":5,\"heart\":1}}\n");
    const ProgramRun again = Start("--driver", "{\"cmd\":\"state\"}\n");
    ASSERT_EQ(again.answers.size(), 1u);
    EXPECT_EQ(again.answers[0]["data"]["heart"], 1);
    EXPECT_EQ(again.answers[0]["prefs"]["heart"], 1);
    EXPECT_EQ(again.answers[0]["prefs"][std::string("heart\0x", 7)], 5);
}

// Quitting behind a full-screen AdMob advertisement leaves no thread running at exit, also when an
// advertisement load completed behind it (its SDK event still waits for the main thread at exit).
TEST_F(HeadlessProgram, QuitBehindAnAdMobInterstitialInALevelExitsCleanly) {
    const std::string journey =
        "{\"cmd\":\"ads\",\"latency\":0.1,\"length\":0.5}\n"
        "{\"cmd\":\"load\",\"scene\":\"StartSpace\",\"level\":1,\"world\":0}\n"
        "{\"cmd\":\"tick\",\"frames\":20}\n"
        // A watched video: its close requests the next one, which loads behind the interstitial.
        "{\"cmd\":\"ads\",\"latency\":0.5,\"show\":\"rewarded\"}\n"
        "{\"cmd\":\"tick\",\"frames\":33}\n"
        "{\"cmd\":\"ads\",\"show\":\"interstitial\",\"length\":3}\n"
        "{\"cmd\":\"tick\",\"frames\":60}\n"
        "{\"cmd\":\"expect\",\"state\":\"adShowing\",\"equals\":\"interstitial\"}\n";
    const fs::path script = dir / "journey.jsonl";
    for (const char* end : {"{\"cmd\":\"quit\"}\n", ""}) {
        std::ofstream(script) << journey << end;
        const ProgramRun run = Start("--ad-network admob --script " + script.string(), "");
        EXPECT_EQ(run.status, 0) << (*end ? "quit" : "end of input");
        for (const auto& answer : run.answers) EXPECT_EQ(answer["ok"], true) << answer.dump();
    }
}

// One copy of the game per data folder: a second copy started while the first runs is refused before it
// touches the store, and the first copy's values stay as they were.
TEST_F(HeadlessProgram, ASecondCopyOnAFolderInUseIsRefused) {
    const fs::path firstOut = dir / "first.txt";
    const std::string command = std::string(QUIZRUN_BINARY) + " --headless --driver --data-dir " +
                                (dir / "data").string() + " > " + firstOut.string() + " 2>/dev/null";
    FILE* first = ::popen(command.c_str(), "w");
    ASSERT_NE(first, nullptr);
    std::fputs("{\"cmd\":\"prefs\",\"set\":{\"heart\":7,\"silverSum\":2}}\n", first);
    std::fflush(first);
    // The first copy runs (it has answered) before the second starts.
    for (int i = 0; i < 500 && SizeOf(firstOut) == 0; ++i) ::usleep(10000);
    ASSERT_GT(SizeOf(firstOut), 0u);

    const ProgramRun second = Start("--driver", "{\"cmd\":\"prefs\",\"set\":{\"heart\":0,\"silverSum\":0}}\n", false);
    EXPECT_EQ(second.status, 1);
    std::ifstream log(dir / "log.txt");
    const std::string errors((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(errors.find("quizrun: the data folder " + (dir / "data").string() +
                          " is in use by another copy of the game"),
              std::string::npos)
        << errors;

    std::fputs("{\"cmd\":\"expect\",\"state\":\"data.heart\",\"equals\":7}\n{\"cmd\":\"quit\"}\n", first);
    EXPECT_EQ(WEXITSTATUS(::pclose(first)), 0);
    std::ifstream answers(firstOut);
    for (std::string line; std::getline(answers, line);) EXPECT_EQ(Platform::Json::parse(line)["ok"], true) << line;

    // Once the first copy has ended, the folder is free again and holds the first copy's values.
    const ProgramRun after = Start("--driver", "{\"cmd\":\"state\"}\n");
    EXPECT_EQ(after.status, 0);
    ASSERT_EQ(after.answers.size(), 1u);
    EXPECT_EQ(after.answers[0]["data"]["heart"], 7);
    EXPECT_EQ(after.answers[0]["data"]["silverSum"], 2);
}

// The kernel drops the folder's lock with the process, however it ends: a copy killed in the middle of
// its run never stops the next one from starting.
TEST_F(HeadlessProgram, ARestartAfterAKillIsNeverRefused) {
    int toGame[2];
    ASSERT_EQ(::pipe(toGame), 0);
    const fs::path out = dir / "killed.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toGame[0], 0);
    posix_spawn_file_actions_addclose(&actions, toGame[1]);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string data = (dir / "data").string();
    const char* argv[] = {QUIZRUN_BINARY, "--headless", "--driver", "--data-dir", data.c_str(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, QUIZRUN_BINARY, &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toGame[0]);
    const std::string line = "{\"cmd\":\"prefs\",\"set\":{\"heart\":4}}\n";
    ASSERT_EQ(::write(toGame[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    for (int i = 0; i < 500 && SizeOf(out) == 0; ++i) ::usleep(10000);
    ASSERT_GT(SizeOf(out), 0u);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(toGame[1]);
    EXPECT_TRUE(WIFSIGNALED(status));

    const ProgramRun restart = Start("--driver", "{\"cmd\":\"state\"}\n");
    EXPECT_EQ(restart.status, 0);
    ASSERT_EQ(restart.answers.size(), 1u);
    EXPECT_EQ(restart.answers[0]["data"]["heart"], 4);
}
