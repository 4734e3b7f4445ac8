// The task runtime: awaiting completed tasks, a completion source with one awaiting coroutine, and
// 200 coroutines awaiting the next frame, each with its time and its heap allocations.
#include "engine/tasks/Tasks.h"
#include "tests/support/TaskTestContext.h"

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <cstdio>
#include <vector>

namespace {
using engine::Task;

Task<> AwaitCompletedMany(int count, long* sum) {
    for (int i = 0; i < count; ++i) {
        co_await Task<>::Completed();
        ++*sum;
    }
}

Task<int> Synchronous(int v) { co_return v + 1; }

Task<int> AwaitSynchronous(int v) {
    int r = co_await Synchronous(v);
    co_return r;
}

void BM_AwaitCompletedTask(benchmark::State& state) {
    engine::testing::TaskTestContext runtime;
    long sum = 0;
    constexpr int kAwaits = 1000;
    long allocationsBefore = bench::Allocations();
    long iterations = 0;
    for (auto _ : state) {
        Task<> t = AwaitCompletedMany(kAwaits, &sum); // one frame + one state per 1000 awaits
        benchmark::DoNotOptimize(t);
        ++iterations;
    }
    long perRun = (bench::Allocations() - allocationsBefore) / (iterations ? iterations : 1);
    state.counters["awaits_per_run"] = kAwaits;
    state.counters["allocs_per_run"] = static_cast<double>(perRun);
    state.SetItemsProcessed(state.iterations() * kAwaits);
}
BENCHMARK(BM_AwaitCompletedTask);

void BM_SynchronousCoroutine(benchmark::State& state) {
    engine::testing::TaskTestContext runtime;
    int v = 0;
    for (auto _ : state) {
        auto t = AwaitSynchronous(v);
        v = t.Result() & 0xff;
    }
    benchmark::DoNotOptimize(v);
}
BENCHMARK(BM_SynchronousCoroutine);

Task<> AwaitOnce(Task<> wait) { co_await wait; }

// A completion source, one coroutine awaiting it, completion: the source's state and the
// coroutine's frame (its result shares the frame's block) are the only allocations.
void BM_CompletionSourceWithOneWaiter(benchmark::State& state) {
    engine::testing::TaskTestContext runtime;
    long before = bench::Allocations();
    for (auto _ : state) {
        engine::TaskCompletionSource<> source;
        Task<> waiter = AwaitOnce(source.GetTask());
        source.SetResult();
        benchmark::DoNotOptimize(waiter);
    }
    state.counters["allocs_per_op"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CompletionSourceWithOneWaiter);

Task<> EveryFrame(const bool* stop, long* resumes) {
    while (!*stop) {
        co_await engine::NextFrame();
        ++*resumes;
    }
}

// 200 coroutines that each await the next frame, over and over: one frame of the main context per
// iteration. Once the queues are warm a frame allocates nothing.
void BM_FrameWaiters(benchmark::State& state) {
    engine::testing::TaskTestContext runtime;
    const int coroutines = static_cast<int>(state.range(0));
    bool stop = false;
    long resumes = 0;
    std::vector<Task<>> tasks;
    for (int i = 0; i < coroutines; ++i) tasks.push_back(EveryFrame(&stop, &resumes));
    for (int i = 0; i < 3; ++i) runtime.Frame(); // warm the queues
    long before = bench::Allocations();
    for (auto _ : state) runtime.Frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * coroutines);
    stop = true;
    runtime.Frame();
    benchmark::DoNotOptimize(resumes);
}
BENCHMARK(BM_FrameWaiters)->Arg(200);

// The allocation claims on their own, printed: awaiting Task<>::Completed() allocates nothing.
struct PrintAllocationsOfCompletedAwait {
    PrintAllocationsOfCompletedAwait() {
        long sum = 0;
        Task<> warm = AwaitCompletedMany(1, &sum);
        long before = bench::Allocations();
        Task<> t = AwaitCompletedMany(100000, &sum);
        long used = bench::Allocations() - before;
        // The coroutine frame (its result in the same block) is the only allocation; the awaits add none.
        std::printf("heap allocations for one coroutine awaiting Task<>::Completed() 100000 times: %ld\n", used);
        std::printf("heap allocations per await of Task<>::Completed(): %ld\n",
                    (used - 1) > 0 ? (used - 1) : 0L);

        engine::testing::TaskTestContext runtime;
        {
            before = bench::Allocations();
            engine::TaskCompletionSource<> source;
            Task<> waiter = AwaitOnce(source.GetTask());
            source.SetResult();
            std::printf("heap allocations for a completion source with one awaiting coroutine: %ld\n",
                        bench::Allocations() - before);
        }
        bool stop = false;
        long resumes = 0;
        std::vector<Task<>> tasks;
        for (int i = 0; i < 200; ++i) tasks.push_back(EveryFrame(&stop, &resumes));
        runtime.Frame();
        before = bench::Allocations();
        for (int i = 0; i < 100; ++i) runtime.Frame();
        std::printf("heap allocations in 100 frames of 200 coroutines awaiting the next frame: %ld\n",
                    bench::Allocations() - before);
        stop = true;
        runtime.Frame();
    }
} g_print;

} // namespace

BENCHMARK_MAIN();
