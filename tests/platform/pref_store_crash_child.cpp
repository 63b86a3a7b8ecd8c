// Plays "frames" against a preference store until it is killed: every frame sets a group of keys to
// the frame number through PlayerPrefs, commits, and then reports "committed <frame>" on stdout.
// Usage: pref_store_crash_child STORE SEED
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/player_prefs.h"
#include "platform/sqlite_pref_store.h"

using Platform::PlayerPrefs;

namespace {

// Shared with the test: the keys of one frame's group, which must always hold the same number.
constexpr int kGroupKeys = 12;
constexpr int kExtraKeys = 64;

// A child whose parent died must not run forever.
constexpr auto kMaxRun = std::chrono::seconds(20);

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s STORE SEED\n", argv[0]);
        return 2;
    }
    std::mt19937 rng(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    PlayerPrefs::UseStore(Platform::SqlitePrefStore::Open(argv[1]));
    std::printf("ready\n");
    std::fflush(stdout);

    const auto start = std::chrono::steady_clock::now();
    // Each start goes on from the last frame the store kept.
    int frame = PlayerPrefs::GetInt("frame");
    while (std::chrono::steady_clock::now() - start < kMaxRun) {
        ++frame;
        for (int k = 0; k < kGroupKeys; ++k) PlayerPrefs::SetInt("group" + std::to_string(k), frame);
        PlayerPrefs::SetInt("frame", frame);
        // Other writes of the same frame, of varying number, so that transactions differ in size.
        const int extra = static_cast<int>(rng() % 24);
        for (int i = 0; i < extra; ++i) PlayerPrefs::SetInt("extra" + std::to_string(rng() % kExtraKeys), frame);
        PlayerPrefs::Commit();
        if (PlayerPrefs::PendingCount() != 0) {
            std::printf("failed %d\n", frame);
            std::fflush(stdout);
            return 1;
        }
        std::printf("committed %d\n", frame);
        std::fflush(stdout);
    }
    return 3;
}
