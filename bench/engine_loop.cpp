// The headless main loop: 10,000 frames of an empty scene per iteration (and of a scene with a
// hundred updating components, for scale), reported as frames per second.
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kFrames = 10'000;

class Spinner : public engine::Component {
protected:
    void Update() override { GetTransform()->Rotate({0, 1, 0}); }
    void FixedUpdate() override { GetTransform()->Translate({0, 0, 0.01f}); }
};

engine::PlayerSettings Headless() {
    engine::PlayerSettings settings;
    settings.Headless = true;
    return settings;
}

void RunFrames(benchmark::State& state, int components) {
    engine::Player player(Headless());
    auto scene = player.Scenes().CreateScene("Bench");
    for (int i = 0; i < components; ++i) scene->CreateGameObject("Spinner")->AddComponent<Spinner>();
    for (auto _ : state) player.RunFrames(kFrames);
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}

void BM_EmptySceneFrames(benchmark::State& state) { RunFrames(state, 0); }
BENCHMARK(BM_EmptySceneFrames)->Unit(benchmark::kMillisecond);

void BM_HundredComponentFrames(benchmark::State& state) { RunFrames(state, 100); }
BENCHMARK(BM_HundredComponentFrames)->Unit(benchmark::kMillisecond);

// The figure the target is about, printed once: 10,000 empty frames, wall time.
void PrintEmptySceneRun() {
    engine::Player player(Headless());
    player.Scenes().CreateScene("Bench");
    auto start = std::chrono::steady_clock::now();
    player.RunFrames(kFrames);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("engine loop: %d frames of an empty scene in %.2f ms (%.0f frames per second)\n", kFrames,
                seconds * 1000.0, kFrames / seconds);
}

} // namespace

int main(int argc, char** argv) {
    PrintEmptySceneRun();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
