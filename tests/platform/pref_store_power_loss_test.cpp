// Power cuts under the preference store: at hundreds of random moments the power goes in the middle of
// the store's writes and syncs, the disk keeps what a real one may keep of the writes since their last
// sync, and the store opened again must hold a state the game was told is committed: the last commit
// that returned, or the one under way when the power went. A store that skips its syncs loses commits
// that returned (or damages its file), and fails here.
//   QUIZRUN_POWER_SEED and QUIZRUN_POWER_CUTS choose the seed (printed) and the number of cuts.
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/sqlite_pref_store.h"
#include "platform/temp_dir.h"
#include "support/crash_vfs.h"
#include "support/game_reset.h"

namespace {

using Platform::Log;
using Platform::LogLevel;
using Platform::SqlitePrefStore;
using Prefs = std::map<std::string, int>;

uint32_t FromEnvironment(const char* name, uint32_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? static_cast<uint32_t>(std::strtoul(value, nullptr, 10)) : fallback;
}

std::string Show(const Prefs& prefs) {
    std::string out = "{";
    for (const auto& [key, value] : prefs) out += key + ":" + std::to_string(value) + " ";
    return out + "}";
}

// A frame's worth of changes to the keys a game run writes.
Prefs SomeChanges(std::mt19937& random) {
    static const char* const keys[] = {"heart", "goldSum", "silverSum", "level0", "level1", "level2", "level3",
                                       "worldUnlocking", "noMute", "level12", "level29"};
    Prefs changes;
    const int n = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < n; ++i) changes[keys[random() % std::size(keys)]] = static_cast<int>(random() % 1000);
    return changes;
}

TEST(PrefStorePowerLoss, EveryCutLeavesAStateTheGameCommitted) {
    TestSupport::FreshProcess();
    const uint32_t seed = FromEnvironment("QUIZRUN_POWER_SEED", std::random_device{}());
    const uint32_t cuts = FromEnvironment("QUIZRUN_POWER_CUTS", 300);
    SCOPED_TRACE("QUIZRUN_POWER_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    TempDir dir;
    const auto path = dir / "prefs.sqlite";
    TestSupport::CrashVfs vfs(seed);

    Prefs committed;  // what the store last said it holds for good
    int64_t commits = 0;
    for (uint32_t cut = 0; cut < cuts; ++cut) {
        // Somewhere in the next few writes and syncs: inside an open, a commit, or the fold of the log
        // into the file when a run ends.
        vfs.CutPowerAfter(1 + static_cast<int64_t>(random() % 60));
        std::optional<Prefs> underWay;
        {
            auto store = SqlitePrefStore::Open(path);
            if (auto* file = dynamic_cast<SqlitePrefStore*>(store.get())) {
                while (!vfs.PowerIsOff()) {
                    Prefs next = committed;
                    for (const auto& [key, value] : SomeChanges(random)) next[key] = value;
                    Prefs changes;
                    for (const auto& [key, value] : next) changes[key] = value;
                    try {
                        file->Commit(changes);
                    } catch (const std::exception&) {
                        underWay = next;
                        break;
                    }
                    committed = next;
                    ++commits;
                    if (random() % 6 == 0) break;  // the run ends and closes the store
                }
            }
        }
        vfs.PowerBack();
        Log::TakeCaptured();

        auto reopened = SqlitePrefStore::Open(path);
        std::vector<std::string> errors;
        for (const auto& line : Log::TakeCaptured())
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        ASSERT_TRUE(errors.empty()) << "after cut " << cut << ": " << ::testing::PrintToString(errors);
        ASSERT_NE(dynamic_cast<SqlitePrefStore*>(reopened.get()), nullptr) << "after cut " << cut;
        const Prefs found = reopened->LoadAll();
        ASSERT_TRUE(found == committed || (underWay && found == *underWay))
            << "after cut " << cut << " the store holds " << Show(found) << ", but the last commit was "
            << Show(committed) << (underWay ? " and the one under way " + Show(*underWay) : std::string());
        committed = found;
    }
    // The cuts must have met the store at work, or the test proved nothing.
    EXPECT_GT(commits, static_cast<int64_t>(cuts));
}

}  // namespace
