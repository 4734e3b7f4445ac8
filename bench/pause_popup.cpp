// The loaded pause popup opened and closed with its resume countdown, as a pause during a run does:
// open (the game pauses), continue, the countdown's 3 s and "GO!", the game resumes. The popup and
// the countdown are loaded once before timing; a cycle is one pause and resume, frames included.
// Prints time and heap allocations per cycle.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "framework/ui/Game/UiLayerConstants.h"
#include "game/screens/Pause/PausePopupView.h"
#include "tests/game/screens/support/ScreensWorld.h"
#include "tests/support/UiDriver.h"

namespace {

void BM_PausePopupWithCountdown(benchmark::State& state) {
    screenstest::WorldOptions options;
    options.Root = std::filesystem::path(TW_SOURCE_DIR) / "content";
    options.CountdownTemplate = "PauseResumePopup";
    screenstest::ScreensWorld w(options);
    engine::testing::UiDriver driver(w.player);
    // One frame past the countdown: "GO!" for 0.75 s after three seconds.
    constexpr int CountdownFrames = (3000 + 750) / 20 + 2;
    auto cycle = [&] {
        engine::Forget(w.ui->OpenUiAsync<Tumblewick::Pause::PausePopupView>(UiLayerConstants::Popups()));
        w.player.RunFrames(1);
        if (!driver.Click("PausePopup/Continue")) state.SkipWithError("the pause popup did not open");
        w.player.RunFrames(CountdownFrames);
        if (engine::Time::TimeScale() != 1.f || w.pause->IsCountdownPending()) state.SkipWithError("the countdown did not close");
        w.journal->clear();
    };
    cycle(); // loads both views
    long allocations = 0;
    long cycles = 0;
    for (auto _ : state) {
        const long before = bench::Allocations();
        cycle();
        allocations += bench::Allocations() - before;
        ++cycles;
    }
    state.counters["allocations_per_cycle"] = static_cast<double>(allocations) / static_cast<double>(cycles ? cycles : 1);
    state.counters["frames_per_cycle"] = 1 + CountdownFrames;
}
BENCHMARK(BM_PausePopupWithCountdown)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
