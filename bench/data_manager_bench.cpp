#include <benchmark/benchmark.h>

#include <string>

#include "core/data_manager.h"
#include "platform/log.h"
#include "platform/player_prefs.h"
#include "platform/resources.h"

namespace {

// The game's own content once it has a level list; until then a stand-in of similar size.
std::string ContentRoot() {
    Platform::Resources::SetRoot(QUIZRUN_SOURCE_ASSETS);
    if (Platform::Resources::KindOf("Datas/LevelData") == Platform::AssetKind::Text) return QUIZRUN_SOURCE_ASSETS;
    return QUIZRUN_BENCH_FIXTURES;
}

}  // namespace

// Building the data singleton: reading and decoding the level and world files, reading the store.
static void BM_DataManagerConstruction(benchmark::State& state) {
    Platform::Log::SetEcho(false);
    Platform::PlayerPrefs::ResetForTests();
    Platform::Resources::SetRoot(ContentRoot());
    for (auto _ : state) {
        DataManager::ResetForTests();
        benchmark::DoNotOptimize(DataManager::Instance());
    }
    state.counters["levels"] = static_cast<double>(DataManager::Instance()->levelDatas.size());
    DataManager::ResetForTests();
}
BENCHMARK(BM_DataManagerConstruction);

// Loading one level's topic file, as each level scene does at creation.
static void BM_DataManagerLoadStartData(benchmark::State& state) {
    Platform::Log::SetEcho(false);
    Platform::PlayerPrefs::ResetForTests();
    Platform::Resources::SetRoot(ContentRoot());
    DataManager::ResetForTests();
    DataManager* dm = DataManager::Instance();
    const std::string file = dm->levelDatas.empty() ? "Topics0" : dm->levelDatas.front().topicData;
    for (auto _ : state) benchmark::DoNotOptimize(dm->LoadStartData(file));
    DataManager::ResetForTests();
}
BENCHMARK(BM_DataManagerLoadStartData);
