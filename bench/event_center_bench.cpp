#include <benchmark/benchmark.h>

#include <vector>

#include "core/event_center.h"
#include "platform/trackable.h"
#include "platform/process_state.h"

using Utils::Event::EventCallback;
using Utils::Event::EventCenter;
using Utils::Event::EventTypeGame;

namespace {

struct Listener : Platform::Trackable {
    void OnEvent(std::any) { benchmark::DoNotOptimize(++calls); }
    int calls = 0;
};

}  // namespace

// One broadcast to N listeners, as the game does on every answered topic.
static void BM_EventCenterBroadcast(benchmark::State& state) {
    Platform::ProcessState::ResetForTests();
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    for (auto& l : listeners) EventCenter::AddListener(EventTypeGame::UpdateLevel, EventCallback::Of(&l, &Listener::OnEvent));
    for (auto _ : state) EventCenter::Broadcast(EventTypeGame::UpdateLevel);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Platform::ProcessState::ResetForTests();
}
BENCHMARK(BM_EventCenterBroadcast)->Arg(1)->Arg(10)->Arg(100);

// A component's add and remove of one listener among N others (activation and deactivation).
static void BM_EventCenterAddRemove(benchmark::State& state) {
    Platform::ProcessState::ResetForTests();
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    for (auto& l : listeners) EventCenter::AddListener(EventTypeGame::UpdateLevel, EventCallback::Of(&l, &Listener::OnEvent));
    Listener extra;
    for (auto _ : state) {
        EventCenter::AddListener(EventTypeGame::UpdateLevel, EventCallback::Of(&extra, &Listener::OnEvent));
        EventCenter::RemoveListener(EventTypeGame::UpdateLevel, EventCallback::Of(&extra, &Listener::OnEvent));
    }
    Platform::ProcessState::ResetForTests();
}
BENCHMARK(BM_EventCenterAddRemove)->Arg(1)->Arg(10)->Arg(100);
