// Drawing one frame of the first level at 1280x720 in software, as the window does: the draw list
// built from the scene and canvases, then rasterised by SDL's software renderer. Target: under
// 4 ms a frame.
#include "tests/support/ConsentAnswers.h"
#include "app/Application.h"
#include "app/window/SdlFrame.h"
#include "bench/support/AllocationCounter.h"
#include "engine/core/Player.h"
#include "engine/log/Log.h"
#include "engine/render/Visual.h"
#include "engine/ui/FrameComposer.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Members are built in declaration order and destroyed in reverse, so the log capture is in place
// before the application starts and outlasts its shutdown. The 100 frames run in the constructor,
// outside the timed loops.
struct BootedLevel {
    BootedLevel() : app(MakeOptions()) { app.GetPlayer().RunFrames(100); }
    static Tumblewick::App::Options MakeOptions() {
        Tumblewick::App::Options options;
        options.ContentDir = std::string(TW_SOURCE_DIR) + "/content";
        options.SaveDir = (std::filesystem::temp_directory_path() / "tumblewick-bench-window").string();
        tests::AnswerConsent(options.SaveDir); // the first start's questions answered
        options.Seed = 1;
        return options;
    }
    engine::LogCapture quiet;
    Tumblewick::App::Application app;
};

// Times composition alone. The player is not advanced inside the loop, so each iteration composes
// the same moment of the level, and the composer and list are kept across iterations so that their
// storage can be reused.
void BM_ComposeFrame(benchmark::State& state) {
    BootedLevel level;
    engine::FrameComposer composer;
    engine::DrawList list;
    long allocations = 0;
    for (auto _ : state) {
        // Read right around Compose, so that allocations made elsewhere in the loop are not
        // counted.
        const long before = bench::Allocations();
        composer.Compose(level.app.GetPlayer(), 1280, 720, list);
        allocations += bench::Allocations() - before;
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["visuals"] = static_cast<double>(engine::Visual::Active().size());
    // Three vertices make one triangle: 3000 vertices report 1000.
    state.counters["triangles"] = static_cast<double>(list.Vertices().size() / 3);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMillisecond);

// Times composition and rasterising together; set against BM_ComposeFrame, the difference is
// roughly the cost of Draw.
void BM_DrawFrame(benchmark::State& state) {
    BootedLevel level;
    engine::FrameComposer composer;
    engine::DrawList list;
    Tumblewick::App::Window::SdlFrame frame(1280, 720);
    for (auto _ : state) {
        composer.Compose(level.app.GetPlayer(), frame.Width(), frame.Height(), list);
        frame.Draw(list);
        benchmark::DoNotOptimize(frame.Surface()->pixels);
    }
    state.counters["triangles"] = static_cast<double>(list.Vertices().size() / 3);
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
