// Building each built-in level: warm (templates cached, pools holding the previous build's objects)
// and cold (a fresh content database, world load, catalog and pools each time), with heap allocations.
#include "bench/support/AllocationCounter.h"
#include "engine/log/Log.h"
#include "tests/game/runner/support/RunnerFixture.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

namespace {

std::filesystem::path Content() { return std::filesystem::path(TW_SOURCE_DIR) / "content"; }

void BM_BuildLevelWarm(benchmark::State& state) {
    engine::LogCapture quiet;
    runnertest::RunnerWorld world(Content());
    world.user->Level = static_cast<int>(state.range(0));
    // This untimed build fills the template cache and the pools; without it the first timed
    // iteration would be a cold one and would raise both averages.
    world.Build();
    long allocations = 0;
    for (auto _ : state) {
        const long before = bench::Allocations();
        world.Build();
        allocations += bench::Allocations() - before;
    }
    state.counters["rows"] = world.levels->GetLevelLength();
    state.counters["allocations_per_build"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildLevelWarm)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_BuildLevelCold(benchmark::State& state) {
    engine::LogCapture quiet;
    long allocations = 0;
    double rows = 0;
    // Declared outside the loop so that each iteration can construct the world in the timed part
    // and destroy it in the paused part.
    std::optional<runnertest::RunnerWorld> world;
    for (auto _ : state) {
        // Read before the world is constructed, so the count covers its setup as well as the
        // build, unlike the warm figure, which covers Build() alone.
        const long before = bench::Allocations();
        world.emplace(Content());
        world->user->Level = static_cast<int>(state.range(0));
        world->Build();
        allocations += bench::Allocations() - before;
        // Copied out now because the world no longer exists when the counters are set after the
        // loop.
        rows = world->levels->GetLevelLength();
        state.PauseTiming();
        // Emptied while the clock is stopped; otherwise the next emplace would destroy the old
        // world inside the timed and counted part.
        world.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["allocations_per_build"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildLevelCold)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
