/*
 * Checks that PlayerPrefs answers reads from memory, so a value set is visible before any commit,
 * and that a backend which throws does no more than log an error. Writes it could not save stay
 * pending and readable.
 */
#include "platform/player_prefs.h"

#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log.h"
#include "support/game_reset.h"

using Platform::Log;
using Platform::LogLevel;
using Platform::PlayerPrefs;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Empties the captured log and keeps just the errors; lines of other levels are dropped.
std::vector<std::string> ErrorLines() {
    std::vector<std::string> errors;
    for (const auto& line : Log::TakeCaptured()) {
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    }
    return errors;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::FreshProcess(); }
    // The store in use is process-wide, so the broken one must not stay behind for later tests.
    void TearDown() override { TestSupport::FreshProcess(); }
};

TEST_F(PlayerPrefsTest, ReadsSeeWritesBeforeCommit) {
    EXPECT_FALSE(PlayerPrefs::HasKey("heart"));
    EXPECT_EQ(PlayerPrefs::GetInt("heart"), 0);
    PlayerPrefs::SetInt("heart", 3);
    EXPECT_TRUE(PlayerPrefs::HasKey("heart"));
    EXPECT_EQ(PlayerPrefs::GetInt("heart"), 3);
}

// A backend that reads but can write nothing, like a full disk.
struct BrokenDisk : Platform::PrefStore {
    std::map<std::string, int> LoadAll() override { return {{"heart", 2}}; }
    void Commit(const std::map<std::string, int>&) override { throw std::runtime_error("disk full"); }
    void Clear() override { throw std::runtime_error("disk full"); }
};

TEST_F(PlayerPrefsTest, AFailingBackendIsLoggedNeverThrownAndChangesStayPending) {
    PlayerPrefs::UseStore(std::make_unique<BrokenDisk>());
    EXPECT_EQ(PlayerPrefs::GetInt("heart"), 2);
    PlayerPrefs::SetInt("heart", 1);
    PlayerPrefs::SetInt("goldSum", 4);
    for (int frame = 0; frame < 3; ++frame) PlayerPrefs::Commit();
    // Counts the keys heart and goldSum, still unsaved after three failed commits.
    EXPECT_EQ(PlayerPrefs::PendingCount(), 2u);
    EXPECT_EQ(PlayerPrefs::GetInt("heart"), 1);
    EXPECT_THAT(ErrorLines(), ElementsAre(HasSubstr("disk full")));  // once, not every frame

    PlayerPrefs::Shutdown();
    EXPECT_THAT(ErrorLines(), ElementsAre(HasSubstr("could not be saved at exit")));
    // Still the value set above, not the 2 the backend would load.
    EXPECT_EQ(PlayerPrefs::GetInt("heart"), 1);

    PlayerPrefs::UseStore(std::make_unique<BrokenDisk>());
    PlayerPrefs::DeleteAll();
    EXPECT_THAT(ErrorLines(), ElementsAre(HasSubstr("disk full")));
    // The values in memory are gone even though Clear threw.
    EXPECT_THAT(PlayerPrefs::All(), ::testing::IsEmpty());
}

}  // namespace
