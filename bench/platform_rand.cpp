/*
 * Times single platform::rand() calls, seeding once with 1 before the loop starts.
 */
#include "platform/system/Rand.h"

#include <benchmark/benchmark.h>

static void BM_Rand(benchmark::State& state)
{
    platform::srand(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::rand());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Rand);
