// The CPU side of a drawn frame: building the draw list of a map frame and of a level frame from the
// scene, and laying its solids and widgets out in the back end's batches (the GL submission is
// measured by quizrun_gl_bench, which links GL).
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "platform/screen.h"
#include "render/draw_list_builder.h"
#include "render/mesh_batch.h"
#include "render/widget_batch.h"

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

// The batches of the built list (solids put in world space, widgets clipped), as the GL back end lays
// them out before its calls; text drawn as outlines here, without a glyph atlas.
void MeasureBatches(benchmark::State& state) {
    const Render::DrawList list = Render::DrawListBuilder::Build(Render::FrameState::Capture());
    Render::MeshBatch meshes;
    Render::WidgetBatch widgets;
    Render::WidgetBatch::Inputs inputs;
    inputs.pictureOf = [](const Render::UIItem&) { return Render::WidgetBatch::Source{}; };
    const auto textureOf = [](const Render::MeshItem& m) { return Render::MeshBatch::Texture{m.texture.empty() ? 1u : 2u, false}; };
    for (auto _ : state) {
        meshes.Build(list.meshes, textureOf);
        widgets.Build(list.ui, inputs);
        benchmark::DoNotOptimize(meshes.vertices.data());
        benchmark::DoNotOptimize(widgets.vertices.data());
    }
    state.counters["mesh_vertices"] = static_cast<double>(meshes.vertices.size());
    state.counters["widget_vertices"] = static_cast<double>(widgets.vertices.size() / Render::WidgetBatch::kFloatsPerVertex);
    Platform::Screen::SetResolution(1080, 1920);
}

void BM_DrawListMapFrame(benchmark::State& state) {
    Bench::Game game("quizrun-draw-map-bench");
    if (!game.ready) return state.SkipWithError("the game could not be set up");
    Platform::Screen::SetResolution(540, 960);
    game.driver.Handle(Json{{"cmd", "tick"}, {"frames", 2}});
    Measure(state, game);
}
BENCHMARK(BM_DrawListMapFrame);

void BM_BatchMapFrame(benchmark::State& state) {
    Bench::Game game("quizrun-batch-map-bench");
    if (!game.ready) return state.SkipWithError("the game could not be set up");
    Platform::Screen::SetResolution(540, 960);
    game.driver.Handle(Json{{"cmd", "tick"}, {"frames", 2}});
    MeasureBatches(state);
}
BENCHMARK(BM_BatchMapFrame);

void BM_BatchLevelFrame(benchmark::State& state) {
    Bench::Game game("quizrun-batch-level-bench");
    if (!game.ready) return state.SkipWithError("the game could not be set up");
    Platform::Screen::SetResolution(540, 960);
    game.driver.Handle(Json{{"cmd", "load"}, {"scene", "StartSpace"}, {"level", 1}, {"world", 0}});
    game.driver.Handle(Json{{"cmd", "tick"}, {"frames", 60}});
    MeasureBatches(state);
}
BENCHMARK(BM_BatchLevelFrame);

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
