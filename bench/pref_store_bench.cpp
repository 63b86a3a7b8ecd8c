// What a frame's preference commit costs: one changed key (a heart spent) and twenty (a level end with
// analytics counters), on the SQLite store as the game opens it, with the lighter sync setting, and in
// memory for contrast. Plus the start-up cost of opening a store the size of a played-through game.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/player_prefs.h"
#include "platform/sqlite_pref_store.h"

namespace fs = std::filesystem;
using Platform::PlayerPrefs;
using Platform::SqlitePrefStore;

namespace {

enum class Backend { SqliteFull, SqliteNormal, Memory };

struct BenchDir {
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "quizrun-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

std::unique_ptr<Platform::PrefStore> MakeStore(Backend backend, const fs::path& file) {
    switch (backend) {
        case Backend::SqliteFull: return SqlitePrefStore::Open(file, SqlitePrefStore::Sync::Full);
        case Backend::SqliteNormal: return SqlitePrefStore::Open(file, SqlitePrefStore::Sync::Normal);
        case Backend::Memory: break;
    }
    return std::make_unique<Platform::MemoryPrefStore>();
}

void BM_PrefCommit(benchmark::State& state, Backend backend) {
    BenchDir dir;
    if (dir.path.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    PlayerPrefs::ResetForTests();
    PlayerPrefs::UseStore(MakeStore(backend, dir.path / "prefs.sqlite"));
    std::vector<std::string> keys;
    for (int k = 0; k < state.range(0); ++k) keys.push_back("level" + std::to_string(k));
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (const auto& key : keys) PlayerPrefs::SetInt(key, value);
        PlayerPrefs::Commit();
    }
    if (PlayerPrefs::PendingCount() != 0) state.SkipWithError("commits failed");
    PlayerPrefs::ResetForTests();
}
BENCHMARK_CAPTURE(BM_PrefCommit, sqlite_full, Backend::SqliteFull)->Arg(1)->Arg(20)->UseRealTime();
BENCHMARK_CAPTURE(BM_PrefCommit, sqlite_normal, Backend::SqliteNormal)->Arg(1)->Arg(20)->UseRealTime();
BENCHMARK_CAPTURE(BM_PrefCommit, memory, Backend::Memory)->Arg(1)->Arg(20);

// Opening checks every page once before the game reads it.
void BM_PrefStoreOpen(benchmark::State& state) {
    BenchDir dir;
    const fs::path file = dir.path / "prefs.sqlite";
    {
        std::map<std::string, int> values;
        for (int k = 0; k < state.range(0); ++k) values["level" + std::to_string(k)] = k % 4;
        SqlitePrefStore::Open(file)->Commit(values);
    }
    for (auto _ : state) {
        auto store = SqlitePrefStore::Open(file);
        benchmark::DoNotOptimize(store->LoadAll());
    }
}
BENCHMARK(BM_PrefStoreOpen)->Arg(250)->UseRealTime();

}  // namespace
