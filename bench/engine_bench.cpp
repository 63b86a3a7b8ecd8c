// Cost of one engine frame: an empty scene, and a scene of 1,000 objects with a component each.
#include <benchmark/benchmark.h>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/process_state.h"

namespace {

class Spinner : public Platform::Component {
public:
    float angle = 0;
    void Update() override { angle += 0.01f; }
};

void LoadScene(const char* name, int objects) {
    Platform::Log::SetEcho(false);
    Platform::ProcessState::ResetForTests();
    Platform::SceneManager::Register(name, [objects] {
        for (int i = 0; i < objects; ++i) Platform::GameObject::Create("Object")->AddComponent<Spinner>();
    });
    Platform::SceneManager::LoadScene(name);
    Platform::Engine::Tick(1.0 / 60.0);
}

void BM_TickEmptyScene(benchmark::State& state) {
    LoadScene("Empty", 0);
    for (auto _ : state) Platform::Engine::Tick(1.0 / 60.0);
    Platform::ProcessState::ResetForTests();
}
BENCHMARK(BM_TickEmptyScene);

void BM_TickThousandObjects(benchmark::State& state) {
    LoadScene("Thousand", 1000);
    for (auto _ : state) Platform::Engine::Tick(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 1000);
    Platform::ProcessState::ResetForTests();
}
BENCHMARK(BM_TickThousandObjects);

}  // namespace
