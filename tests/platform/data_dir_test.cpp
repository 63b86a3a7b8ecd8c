#include "platform/data_dir.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/player_prefs.h"
#include "platform/services/firebase_analytics.h"
#include "platform/temp_dir.h"
#include "support/game_reset.h"

namespace fs = std::filesystem;
using Platform::DataDir;
using Platform::Log;
using Platform::LogLevel;
using Platform::PlayerPrefs;
using ::testing::HasSubstr;

namespace {

// Restores an environment variable at the end of the test.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name(name) {
        if (const char* value = std::getenv(name)) saved = value;
    }
    ~EnvGuard() {
        if (saved) setenv(name, saved->c_str(), 1);
        else unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> saved;
};

class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::FreshProcess(); }
    void TearDown() override { TestSupport::FreshProcess(); }

    EnvGuard xdg{"XDG_DATA_HOME"};
    EnvGuard home{"HOME"};
    TempDir dir;
};

TEST(DataDirResolve, PicksTheFirstFolderGiven) {
    struct Case {
        const char* explicitDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/games/qr", "/xdg", "/home/ann", "/games/qr"},
        {"rel/qr", nullptr, nullptr, "rel/qr"},
        {"", "/xdg", "/home/ann", "/xdg/quizrun"},
        {"", "", "/home/ann", "/home/ann/.local/share/quizrun"},
        {"", "not/absolute", "/home/ann", "/home/ann/.local/share/quizrun"},
        {"", nullptr, "/home/ann", "/home/ann/.local/share/quizrun"},
        {"", nullptr, "", ""},
        {"", nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataDir::Resolve(c.explicitDir, c.xdg, c.home), fs::path(c.expected))
            << "explicit=" << c.explicitDir << " xdg=" << (c.xdg ? c.xdg : "(unset)")
            << " home=" << (c.home ? c.home : "(unset)");
    }
}

TEST_F(DataDirTest, ReadsTheEnvironmentOnceAndFollowsSet) {
    setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
    setenv("HOME", "/nowhere", 1);
    EXPECT_EQ(DataDir::Get(), dir / "quizrun");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataDir::Get(), dir / "quizrun");  // kept for the run
    EXPECT_EQ(DataDir::Resolve(), fs::path("/nowhere/.local/share/quizrun"));

    DataDir::Set(dir / "given");
    EXPECT_EQ(DataDir::Get(), dir / "given");
    EXPECT_EQ(DataDir::PrefsPath(), dir / "given" / "prefs.sqlite");
}

TEST_F(DataDirTest, UsePrefStoreCreatesTheFolderAndKeepsPrefsThere) {
    // Under the most open umask, so that only the game's own modes can keep the files private.
    const mode_t umaskBefore = ::umask(0);
    DataDir::Set(dir / "a" / "b");
    ASSERT_TRUE(DataDir::UsePrefStore());
    PlayerPrefs::SetInt("heart", 3);
    PlayerPrefs::Commit();
    std::string error;
    ASSERT_EQ(DataDir::Lock(error), DataDir::LockResult::Taken) << error;
    Platform::Services::FirebaseAnalytics::SetLogFile((dir / "a" / "b" / "analytics.jsonl").string());

    // The folders it made and every file the game writes in them are the player's alone, whatever the
    // umask: another user can neither read the progress nor hold the lock.
    for (const fs::path& folder : {dir / "a", dir / "a" / "b"})
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm", "lock", "analytics.jsonl"})
        EXPECT_EQ(fs::status(dir / "a" / "b" / name).permissions(), fs::perms::owner_read | fs::perms::owner_write)
            << name;
    Platform::Services::FirebaseAnalytics::SetLogFile("");
    DataDir::Unlock();
    ::umask(umaskBefore);

    PlayerPrefs::Shutdown();
    EXPECT_TRUE(fs::is_regular_file(dir / "a" / "b" / "prefs.sqlite"));

    PlayerPrefs::ResetForTests();
    ASSERT_TRUE(DataDir::UsePrefStore());
    EXPECT_EQ(PlayerPrefs::GetInt("heart"), 3);
}

TEST_F(DataDirTest, WithoutAUsableFolderPrefsStayInMemory) {
    WriteFile(dir / "file", "x");
    for (const fs::path& given : {dir / "file" / "sub", fs::path()}) {
        TestSupport::FreshProcess();
        unsetenv("XDG_DATA_HOME");
        unsetenv("HOME");
        DataDir::Set(given);
        EXPECT_FALSE(DataDir::UsePrefStore());
        std::vector<std::string> errors;
        for (const auto& line : Log::TakeCaptured()) {
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        }
        ASSERT_EQ(errors.size(), 1u) << given;
        EXPECT_THAT(errors[0], HasSubstr("in memory"));
        EXPECT_THAT(errors[0], HasSubstr(given.empty() ? "no data folder" : given.string()));

        PlayerPrefs::SetInt("heart", 1);
        PlayerPrefs::Commit();
        EXPECT_EQ(PlayerPrefs::GetInt("heart"), 1);
    }
}

}  // namespace
