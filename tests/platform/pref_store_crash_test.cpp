// A process killed at any moment must leave the preference store with every frame it reported as
// committed, and never half of a frame.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/player_prefs.h"
#include "platform/sqlite_pref_store.h"
#include "platform/temp_dir.h"
#include "support/game_reset.h"

extern char** environ;

namespace fs = std::filesystem;
using Platform::Log;
using Platform::PlayerPrefs;

namespace {

constexpr int kGroupKeys = 12;  // as in the child
constexpr int kRounds = 8;
constexpr int kMaxDelayMs = 50;

struct Round {
    std::vector<std::string> lines;
    int status = 0;
};

// Reads whatever the pipe holds within `timeoutMs`; false at end of file.
bool ReadSome(int fd, std::string& buffer, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return true;
    char chunk[4096];
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<size_t>(n));
    return true;
}

// Starts the child on the store, waits for its first committed frame, lets it run `delayMs` more
// and kills it.
Round RunAndKill(const fs::path& store, unsigned seed, int delayMs, const fs::path& logFile) {
    int out[2];
    EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string seedText = std::to_string(seed);
    std::string program = QUIZRUN_CHILD_PREF_STORE_CRASH_CHILD;
    std::string storeText = store.string();
    char* argv[] = {program.data(), storeText.data(), const_cast<char*>(seedText.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    Round round;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program;
        close(out[0]);
        return round;
    }

    using Clock = std::chrono::steady_clock;
    std::string buffer;
    const auto startDeadline = Clock::now() + std::chrono::seconds(10);
    bool open = true;
    // The window opens at the first commit, not at the open: a slow disk may hold the first commit
    // up for longer than the whole window, and the round would prove nothing.
    while (open && buffer.find("committed ") == std::string::npos && Clock::now() < startDeadline) {
        open = ReadSome(out[0], buffer, 10);
    }
    const auto killAt = Clock::now() + std::chrono::milliseconds(delayMs);
    while (open && Clock::now() < killAt) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - Clock::now()).count();
        open = ReadSome(out[0], buffer, static_cast<int>(std::max<long long>(left, 0)));
    }
    kill(pid, SIGKILL);
    // Everything the child wrote before it died is still in the pipe.
    while (open) open = ReadSome(out[0], buffer, 1000);
    close(out[0]);
    waitpid(pid, &round.status, 0);

    std::istringstream lines(buffer);
    for (std::string line; std::getline(lines, line);) {
        if (line != "ready") round.lines.push_back(line);
    }
    return round;
}

// The store as a read-only onlooker sees it, leaving the crashed log for the next start to recover.
std::map<std::string, int> Peek(const fs::path& store) {
    std::map<std::string, int> rows;
    if (!fs::exists(store)) return rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = sqlite3_column_int(stmt, 1);
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// Every key of the group holds the same frame, as does "frame"; nothing holds a later one.
int WholeFrame(const std::map<std::string, int>& values) {
    const auto it = values.find("frame");
    const int frame = it == values.end() ? 0 : it->second;
    for (int k = 0; k < kGroupKeys; ++k) {
        const auto g = values.find("group" + std::to_string(k));
        if (frame == 0) {
            EXPECT_TRUE(g == values.end()) << "group" << k << " without a frame";
        } else {
            EXPECT_TRUE(g != values.end() && g->second == frame) << "group" << k << " is not at frame " << frame;
        }
    }
    for (const auto& [key, value] : values) EXPECT_LE(value, frame) << key;
    return frame;
}

TEST(PrefStoreCrash, AKilledProcessKeepsEveryReportedFrameWhole) {
    TestSupport::FreshProcess();
    TempDir dir;
    const fs::path store = dir / "prefs.sqlite";
    std::mt19937 rng(20261222);
    int reportedSoFar = 0;
    int roundsWithCommits = 0;

    for (int r = 0; r < kRounds; ++r) {
        const unsigned seed = rng();
        const int delayMs = static_cast<int>(rng() % (kMaxDelayMs + 1));
        const fs::path log = dir / ("child-" + std::to_string(r) + ".log");
        SCOPED_TRACE("round " + std::to_string(r) + ", seed " + std::to_string(seed) + ", killed after " +
                     std::to_string(delayMs) + " ms");
        const Round round = RunAndKill(store, seed, delayMs, log);
        ASSERT_TRUE(WIFSIGNALED(round.status) && WTERMSIG(round.status) == SIGKILL)
            << "the child ended by itself: " << (round.lines.empty() ? "" : round.lines.back()) << "\n"
            << ReadFile(log);
        EXPECT_THAT(ReadFile(log), ::testing::Not(::testing::HasSubstr("[error]")));

        int reported = reportedSoFar;
        for (const std::string& line : round.lines) {
            int frame = 0;
            ASSERT_EQ(std::sscanf(line.c_str(), "committed %d", &frame), 1) << line;
            EXPECT_GT(frame, reported) << "frames go forward";
            reported = frame;
        }
        if (reported > reportedSoFar) ++roundsWithCommits;

        const int kept = WholeFrame(Peek(store));
        EXPECT_GE(kept, reported) << "a reported frame is missing";
        // At most the frame in flight, committed but not yet reported, goes beyond.
        EXPECT_LE(kept, reported + 1);
        reportedSoFar = std::max(reported, kept);
    }
    EXPECT_GT(roundsWithCommits, kRounds / 2) << "the child hardly ran: the test proves little";

    // The game's next start finds the same, without complaint.
    PlayerPrefs::UseStore(Platform::SqlitePrefStore::Open(store));
    EXPECT_EQ(WholeFrame(PlayerPrefs::All()), reportedSoFar);
    EXPECT_TRUE(Log::TakeCaptured().empty());
    TestSupport::FreshProcess();
}

}  // namespace
