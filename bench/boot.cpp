// Headless boot of the built-in content to the game scene: wall time per boot, many boots in one process.
#include "tests/support/ConsentAnswers.h"
#include "app/Application.h"
#include "engine/core/Player.h"
#include "engine/log/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

Tumblewick::App::Options BootOptions() {
    Tumblewick::App::Options options;
    options.ContentDir = std::string(TW_SOURCE_DIR) + "/content";
    options.SaveDir = (std::filesystem::temp_directory_path() / "tumblewick-bench").string();
    tests::AnswerConsent(options.SaveDir); // the first start's questions answered
    return options;
}

void BM_HeadlessBootToGameScene(benchmark::State& state) {
    const auto options = BootOptions();
    long booted = 0;
    for (auto _ : state) {
        engine::LogCapture quiet;
        Tumblewick::App::Application app(options);
        auto& player = app.GetPlayer();
        // The logo holds the boot 0.6 s of simulated time: 30 frames of 20 ms.
        for (int frame = 0; frame < 200 && !quiet.Contains("Bootstrapper took"); ++frame) player.RunFrame();
        if (player.Scenes().GetSceneByName("GameScene")) ++booted;
    }
    state.counters["boots_reaching_game_scene"] = static_cast<double>(booted);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessBootToGameScene)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
