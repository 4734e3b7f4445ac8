// The headless main loop and the object model's costs as scenes grow: frames of an empty scene and
// of many components (with and without frame hooks), destroying big hierarchies, activation pairs,
// pool-style lending, unloading a scene of many roots, and the booted game idling in its scene.
// Each prints the heap allocations per frame or per operation beside its time.
#include "tests/support/ConsentAnswers.h"
#include "app/Application.h"
#include "bench/support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/log/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

constexpr int kFrames = 10'000;

class Spinner : public engine::Component {
protected:
    void Update() override { GetTransform()->Rotate({0, 1, 0}); }
    void FixedUpdate() override { GetTransform()->Translate({0, 0, 0.01f}); }
};

// Overrides lifecycle hooks but no frame hook.
class Passive : public engine::Component {
public:
    int Woken = 0;

protected:
    void Awake() override { ++Woken; }
    void OnEnable() override {}
    void OnDisable() override {}
};

// The cheapest Update there is, to measure the walk itself.
class Counter : public engine::Component {
public:
    static inline long Calls = 0;

protected:
    void Update() override { ++Calls; }
};

engine::PlayerSettings Headless() {
    engine::PlayerSettings settings;
    settings.Headless = true;
    return settings;
}

// Allocations between construction and Per(), divided by a count.
class AllocationsSince {
public:
    AllocationsSince() : _start(bench::Allocations()) {}
    double Per(double count) const { return count > 0 ? static_cast<double>(bench::Allocations() - _start) / count : 0.0; }

private:
    long _start;
};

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

// One frame of N components whose class overrides no frame hook: the phases never visit them.
// Target: under 1 us at 1,000, the same at 8,000.
void BM_FrameOfComponentsWithoutFrameHooks(benchmark::State& state) {
    engine::Player player(Headless());
    auto scene = player.Scenes().CreateScene("Bench");
    for (int i = 0; i < state.range(0); ++i) scene->CreateGameObject("Passive")->AddComponent<Passive>();
    player.RunFrames(3); // warm
    AllocationsSince allocations;
    for (auto _ : state) player.RunFrame();
    state.counters["allocs_per_frame"] = allocations.Per(static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameOfComponentsWithoutFrameHooks)->Arg(1'000)->Arg(8'000)->Unit(benchmark::kNanosecond);

// One frame of N components with Update; time_per_call is the whole frame over N. Target: at most 10 ns.
void BM_FrameOfUpdatingComponents(benchmark::State& state) {
    engine::Player player(Headless());
    auto scene = player.Scenes().CreateScene("Bench");
    for (int i = 0; i < state.range(0); ++i) scene->CreateGameObject("Counter")->AddComponent<Counter>();
    player.RunFrames(3);
    AllocationsSince allocations;
    for (auto _ : state) player.RunFrame();
    const double calls = static_cast<double>(state.iterations()) * static_cast<double>(state.range(0));
    state.counters["time_per_call"] = benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = allocations.Per(static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameOfUpdatingComponents)->Arg(1'000)->Arg(8'000)->Unit(benchmark::kMicrosecond);

// Destroying a parent with N children (each with an updating component), until they are freed.
// Target: under 2 ms at 8,000, linear in N.
void BM_DestroyParentWithChildren(benchmark::State& state) {
    engine::Player player(Headless());
    auto scene = player.Scenes().CreateScene("Bench");
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto parent = scene->CreateGameObject("Parent");
        for (int i = 0; i < state.range(0); ++i)
            engine::GameObject::Create("Child", parent->GetTransform())->AddComponent<Counter>();
        player.RunFrame(); // started and listed
        state.ResumeTiming();
        long before = bench::Allocations();
        engine::Destroy(parent);
        parent.reset();
        player.Scenes().FlushDestroyed();
        allocations += bench::Allocations() - before;
    }
    state.SetComplexityN(state.range(0));
    state.counters["allocs_per_op"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DestroyParentWithChildren)
    ->Arg(1'000)
    ->Arg(2'000)
    ->Arg(4'000)
    ->Arg(8'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// A SetActive(false)/SetActive(true) pair on one of N updating objects. Target: no allocation.
void BM_SetActivePair(benchmark::State& state) {
    engine::Player player(Headless());
    auto scene = player.Scenes().CreateScene("Bench");
    std::vector<std::shared_ptr<engine::GameObject>> objects;
    for (int i = 0; i < state.range(0); ++i) {
        objects.push_back(scene->CreateGameObject("Toggled"));
        objects.back()->AddComponent<Counter>();
    }
    player.RunFrames(2);
    for (auto& go : objects) { // warm the scratch buffers
        go->SetActive(false);
        go->SetActive(true);
    }
    std::size_t next = 0;
    AllocationsSince allocations;
    for (auto _ : state) {
        auto& go = objects[next++ % objects.size()];
        go->SetActive(false);
        go->SetActive(true);
    }
    state.counters["allocs_per_op"] = allocations.Per(static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SetActivePair)->Arg(1'000)->Arg(8'000);

// Pool-style return and lend of one of N objects: deactivate, reparent under the pool, reparent
// back under the live parent, reactivate. Target: no allocation.
void BM_PoolReturnAndLend(benchmark::State& state) {
    engine::Player player(Headless());
    auto scene = player.Scenes().CreateScene("Bench");
    auto pool = scene->CreateGameObject("Pool");
    pool->SetActive(false);
    auto track = scene->CreateGameObject("Track");
    std::vector<std::shared_ptr<engine::GameObject>> objects;
    for (int i = 0; i < state.range(0); ++i) {
        objects.push_back(engine::GameObject::Create("Coin", track->GetTransform()));
        objects.back()->AddComponent<Counter>();
    }
    player.RunFrames(2);
    auto cycle = [&](engine::GameObject& go) {
        go.SetActive(false);
        go.GetTransform()->SetParent(pool->GetTransform(), false);
        go.GetTransform()->SetParent(track->GetTransform(), false);
        go.SetActive(true);
    };
    for (int round = 0; round < 3; ++round) // warm the lists' capacities
        for (auto& go : objects) cycle(*go);
    std::size_t next = 0;
    AllocationsSince allocations;
    for (auto _ : state) cycle(*objects[next++ % objects.size()]);
    state.counters["allocs_per_op"] = allocations.Per(static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PoolReturnAndLend)->Arg(1'000)->Arg(8'000);

// Shutting down a Player whose scene has N roots: one pass over the roots.
void BM_ShutDownSceneOfRoots(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::Player player(Headless());
            auto scene = player.Scenes().CreateScene("Bench");
            for (int i = 0; i < state.range(0); ++i) scene->CreateGameObject("Root")->AddComponent<Passive>();
            player.RunFrame();
            scene.reset();
            state.ResumeTiming();
            player.Shutdown();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ShutDownSceneOfRoots)
    ->Arg(20'000)
    ->Arg(200'000)
    ->Complexity(benchmark::oN)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The booted game idling in its scene, one frame per iteration. Target: no allocation per frame.
void BM_IdleGameSceneFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    Tumblewick::App::Options options;
    options.ContentDir = std::string(TW_SOURCE_DIR) + "/content";
    options.SaveDir = (std::filesystem::temp_directory_path() / "tumblewick-bench-idle").string();
    tests::AnswerConsent(options.SaveDir); // the first start's questions answered
    Tumblewick::App::Application app(options);
    auto& player = app.GetPlayer();
    for (int frame = 0; frame < 200 && !quiet.Contains("Bootstrapper took"); ++frame) player.RunFrame();
    if (!player.Scenes().GetSceneByName("GameScene")) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    player.RunFrames(100); // settle
    quiet.Clear();
    AllocationsSince allocations;
    for (auto _ : state) player.RunFrame();
    state.counters["allocs_per_frame"] = allocations.Per(static_cast<double>(state.iterations()));
}
BENCHMARK(BM_IdleGameSceneFrame)->Unit(benchmark::kMicrosecond);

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
