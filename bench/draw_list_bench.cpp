// The CPU side of a drawn frame: building the draw list of a map frame and of a level frame from the
// scene (the GL submission is measured by quizrun_gl_bench, which links GL).
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "platform/screen.h"
#include "render/draw_list_builder.h"

namespace {

using App::Json;

void Measure(benchmark::State& state, Bench::Game& game) {
    Render::DrawList list;
    for (auto _ : state) {
        Render::DrawListBuilder::Build(list, Render::FrameState::Capture());
        benchmark::DoNotOptimize(list.ui.data());
    }
    state.counters["meshes"] = static_cast<double>(list.meshes.size());
    state.counters["widgets"] = static_cast<double>(list.ui.size());
    Platform::Screen::SetResolution(1080, 1920);  // the headless phone again for the other benchmarks
}

void BM_DrawListMapFrame(benchmark::State& state) {
    Bench::Game game("quizrun-draw-map-bench");
    if (!game.ready) return state.SkipWithError("the game could not be set up");
    Platform::Screen::SetResolution(540, 960);
    game.driver.Handle(Json{{"cmd", "tick"}, {"frames", 2}});
    Measure(state, game);
}
BENCHMARK(BM_DrawListMapFrame);

void BM_DrawListLevelFrame(benchmark::State& state) {
    Bench::Game game("quizrun-draw-level-bench");
    if (!game.ready) return state.SkipWithError("the game could not be set up");
    Platform::Screen::SetResolution(540, 960);
    game.driver.Handle(Json{{"cmd", "load"}, {"scene", "StartSpace"}, {"level", 1}, {"world", 0}});
    game.driver.Handle(Json{{"cmd", "tick"}, {"frames", 60}});
    Measure(state, game);
}
BENCHMARK(BM_DrawListLevelFrame);

}  // namespace
