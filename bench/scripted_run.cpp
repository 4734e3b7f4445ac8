// Each built-in scripted run played whole, headless and as fast as possible: physics steps per
// second of the run, and the heap allocations per step once the run is going (after the boot,
// the level build and the start, which allocate by design). The boot and the teardown are not timed.
#include "app/Application.h"
#include "bench/support/AllocationCounter.h"
#include "engine/core/Player.h"
#include "engine/log/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

const std::string kContent = std::string(TW_SOURCE_DIR) + "/content";
// The run has started well before this step in every built-in level.
constexpr std::int64_t kGoingFromStep = 200;
constexpr std::int64_t kFrameCap = 20'000;

void BM_ScriptedRun(benchmark::State& state, const char* script, int level) {
    engine::LogCapture quiet;
    Tumblewick::App::Options options;
    options.ContentDir = kContent;
    options.SaveDir = (std::filesystem::temp_directory_path() / "tumblewick-bench-scripted-run").string();
    options.Script = kContent + "/Scripts/" + script + ".json";
    options.Level = level;
    double steps = 0, goingSteps = 0, goingAllocations = 0, allocatingSteps = 0, seconds = 0;
    std::string outcome;
    for (auto _ : state) {
        Tumblewick::App::Application app(options);
        auto& player = app.GetPlayer();
        const auto start = std::chrono::steady_clock::now();
        long allocationsAtGoing = -1;
        std::int64_t stepAtGoing = 0;
        for (std::int64_t frame = 0; frame < kFrameCap && !player.QuitRequested(); ++frame) {
            const long before = bench::Allocations();
            player.RunFrame();
            if (allocationsAtGoing >= 0 && bench::Allocations() != before) ++allocatingSteps;
            if (allocationsAtGoing < 0 && app.PhysicsSteps() >= kGoingFromStep) {
                allocationsAtGoing = bench::Allocations();
                stepAtGoing = app.PhysicsSteps();
            }
        }
        const double run = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(run);
        seconds += run;
        steps += static_cast<double>(app.PhysicsSteps());
        if (allocationsAtGoing >= 0) {
            goingAllocations += static_cast<double>(bench::Allocations() - allocationsAtGoing);
            goingSteps += static_cast<double>(app.PhysicsSteps() - stepAtGoing);
        }
        outcome = app.ScriptOutcome();
    }
    state.counters["steps_per_run"] = steps / static_cast<double>(state.iterations());
    state.counters["steps_per_s"] = seconds > 0 ? steps / seconds : 0;
    state.counters["allocations_per_step"] = goingSteps > 0 ? goingAllocations / goingSteps : 0;
    // Steps that allocate at all: events (an input, a power-up, a throw) allocate, a plain step must not.
    state.counters["allocating_steps_share"] = goingSteps > 0 ? allocatingSteps / goingSteps : 0;
    state.counters["allocations_per_run_going"] = goingAllocations / static_cast<double>(state.iterations());
    state.SetLabel(outcome);
}

BENCHMARK_CAPTURE(BM_ScriptedRun, Level1ToTheOutro, "Level1ToTheOutro", 1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScriptedRun, Level1NoInput, "Level1NoInput", 1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScriptedRun, Level2PipeSpin, "Level2PipeSpin", 2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScriptedRun, Level2ThroughTheTraffic, "Level2ThroughTheTraffic", 2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScriptedRun, Level2IntoTheFerretsHole, "Level2IntoTheFerretsHole", 2)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
