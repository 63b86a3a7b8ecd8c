// What building and leaving a scene costs as the scene grows: it must grow in proportion to the
// objects. An engine scene of 100, 1,000 and 10,000 objects (ten to a root, two components each), and
// the game's world map with 200, 2,000 and 20,000 worlds, left for a level and built again. Goal:
// leaving the map of 20,000 worlds costs at most 1.5 times per world what the map of 200 does (the
// time per world is the figure to read: BM_LeaveTheMap/N divided by N).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_game.h"
#include "core/data_manager.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene_manager.h"

namespace {

class Marker : public Platform::Component {
public:
    void OnDisable() override { ++disabled; }
    int disabled = 0;
};
class Other : public Platform::Component {};

void BuildScene(int objects) {
    Platform::GameObject* root = nullptr;
    for (int i = 0; i < objects; ++i) {
        Platform::GameObject* o = Platform::GameObject::Create("Object" + std::to_string(i), i % 10 == 0 ? nullptr : root);
        if (i % 10 == 0) root = o;
        o->AddComponent<Marker>();
        o->AddComponent<Other>();
    }
}

// One build of the scene and one departure from it, each with its frame.
void BM_BuildAndLeaveScene(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Platform::Log::SetEcho(false);
    Platform::Engine::ResetForTests();
    Platform::SceneManager::Register("Grown", [objects] { BuildScene(objects); });
    Platform::SceneManager::Register("Bare", [] { Platform::GameObject::Create("Bare"); });
    for (auto _ : state) {
        Platform::SceneManager::LoadScene("Grown");
        Platform::Engine::Tick(1.0 / 60.0);
        Platform::SceneManager::LoadScene("Bare");
        Platform::Engine::Tick(1.0 / 60.0);
    }
    state.SetComplexityN(objects);
    state.SetItemsProcessed(state.iterations() * objects);
    Platform::Engine::ResetForTests();
}
BENCHMARK(BM_BuildAndLeaveScene)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

// The shipped assets with a world list of `worlds` worlds (three levels each, all on the shipped topics).
std::string AssetsWithWorlds(int worlds) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("quizrun-bench-worlds-" + std::to_string(worlds));
    fs::remove_all(root);
    fs::copy(QUIZRUN_SOURCE_ASSETS, root, fs::copy_options::recursive);
    std::ofstream worldFile(root / "Datas/WorldData.json");
    worldFile << "{\"worldDataList\":[";
    for (int w = 0; w < worlds; ++w)
        worldFile << (w ? "," : "") << "{\"id\":" << w << ",\"conditionSilver\":" << 2 * w << ",\"conditionGold\":" << w
                  << ",\"name\":\"World " << w << "\"}";
    worldFile << "]}";
    std::ofstream levelFile(root / "Datas/LevelData.json");
    levelFile << "{\"levelDataList\":[";
    for (int l = 0; l <= 3 * worlds; ++l)
        levelFile << (l ? "," : "") << "{\"id\":" << l << ",\"time\":8,\"topicData\":\"level" << (l % 7)
                  << "\",\"price\":1}";
    levelFile << "]}";
    return root.string();
}

// Leaving the map (for a scene of one object), and coming back to a freshly built map.
void BM_LeaveTheMap(benchmark::State& state) {
    const int worlds = static_cast<int>(state.range(0));
    const std::string assets = AssetsWithWorlds(worlds);
    // The content is read once per process: start from a fresh DataManager, reading this world list.
    CSingletn<DataManager>::ResetForTests();
    {
        Bench::Game game("quizrun-map-bench", assets);
        if (!game.ready) return state.SkipWithError("the game could not be set up");
        Platform::SceneManager::Register("Elsewhere", [] { Platform::GameObject::Create("Elsewhere"); });
        const App::Json away = {{"cmd", "load"}, {"scene", "Elsewhere"}};
        const App::Json toMap = {{"cmd", "load"}, {"scene", "MainMenu"}};
        game.driver.Handle(toMap);
        state.counters["objects"] = static_cast<double>(Platform::Engine::liveObjectCount());
        for (auto _ : state) {
            game.driver.Handle(away);  // the map's objects go
            state.PauseTiming();
            game.driver.Handle(toMap);
            state.ResumeTiming();
        }
        state.SetComplexityN(worlds);
        state.counters["per_world"] = benchmark::Counter(static_cast<double>(worlds) * static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    std::filesystem::remove_all(assets);
    CSingletn<DataManager>::ResetForTests();
}
BENCHMARK(BM_LeaveTheMap)->Arg(200)->Arg(2000)->Arg(20000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
