// Cost of the world map: building the menu scene (every return from a level builds it again), and one
// frame of the map while the player pages between worlds.
#include <benchmark/benchmark.h>

#include "bench_game.h"

namespace {

using App::Json;

void BM_MenuSceneBuild(benchmark::State& state) {
    Bench::Game game("quizrun-menu-bench");
    if (!game.ready) return state.SkipWithError("the game could not be set up");
    // Two worlds open, so both cards show their buttons as the player pages.
    game.driver.Handle({{"cmd", "prefs"}, {"set", {{"worldUnlocking", 1}}}});
    const Json load = {{"cmd", "load"}, {"scene", "MainMenu"}};
    for (auto _ : state) game.driver.Handle(load);  // the load and the menu's first frame
}
BENCHMARK(BM_MenuSceneBuild);

void BM_MenuFramePaging(benchmark::State& state) {
    Bench::Game game("quizrun-menu-bench");
    if (!game.ready) return state.SkipWithError("the game could not be set up");
    game.driver.Handle({{"cmd", "prefs"}, {"set", {{"worldUnlocking", 1}}}});
    game.driver.Handle({{"cmd", "load"}, {"scene", "MainMenu"}});
    const Json tick = {{"cmd", "tick"}, {"frames", 1}};
    int frame = 0;
    bool left = true;
    for (auto _ : state) {
        game.driver.Handle(tick);
        if (++frame % 30 == 0) {  // a swipe every half second, to world 1 and back
            state.PauseTiming();
            game.driver.Handle({{"cmd", "swipe"}, {"dir", left ? "left" : "right"}});
            left = !left;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MenuFramePaging)->MinTime(1.0);

}  // namespace
