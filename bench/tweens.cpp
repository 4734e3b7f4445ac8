// The tween manager on its hot path: time per frame to advance 10, 100 and 1000 running endless
// float tweens (the runner's lane, jump and speed tweens run this way), and heap allocations per
// frame, which stay at zero once the tweens exist.
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <vector>

namespace {

void BM_AdvanceTweens(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count, 0.f);
    for (std::size_t i = 0; i < count; ++i) {
        float* v = &values[i];
        auto tween = engine::Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 0.5f);
        tween->SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(engine::TweenClock::Fixed).SetEase(engine::Ease::InOutSine);
    }
    engine::Tweens::Update(engine::TweenClock::Fixed, 0.02f); // start values read
    long before = bench::Allocations();
    for (auto _ : state) {
        engine::Tweens::Update(engine::TweenClock::Fixed, 0.02f);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    engine::Tweens::KillAll();
}
BENCHMARK(BM_AdvanceTweens)->Arg(10)->Arg(100)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
