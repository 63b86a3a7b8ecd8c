#include <benchmark/benchmark.h>
#include "platform/player_prefs.h"
static void BM_PrefsSet(benchmark::State& state) {
    for (auto _ : state) Platform::PlayerPrefs::SetInt("heart", 1);
}
BENCHMARK(BM_PrefsSet);
