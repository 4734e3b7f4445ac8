// The event bus on its hot path: time per dispatch to 1, 3 and 10 listeners that complete at once,
// made by engine::MakeShared as the game's components and services are, next to the same number of
// direct virtual calls of the same listeners, the same dispatch to listeners made by
// std::make_shared (each pinned by a weak lock for its call), those weak-locked calls alone, a
// libsigc++ 3 signal emitting to as many slots when that library is found, and heap allocations
// per dispatch (none unless a listener's task is still pending).
#include "engine/base/SharedObjects.h"
#include "engine/tasks/Tasks.h"
#include "framework/core/EventBus/EventBus.h"
#include "tests/support/TaskTestContext.h"

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <cstdio>
#include <memory>
#include <vector>

#ifdef TW_HAVE_SIGCXX
#include <sigc++/sigc++.h>
#endif

namespace {
using engine::Task;
using namespace Hearthkit::EventBus;

struct StepEvent : IEvent {
    int Frame = 0;
    float Speed = 0;
};

class Counter final : public IEventListener<StepEvent> {
public:
    Task<> OnEvent(StepEvent e) override {
        Sum += e.Frame;
        return Task<>::Completed();
    }
    long Sum = 0;
};

class Waiter final : public IEventListener<StepEvent> {
public:
    Task<> OnEvent(StepEvent) override { return Source.GetTask(); }
    engine::TaskCompletionSource<> Source;
};

struct Fixture {
    explicit Fixture(int listeners, bool guarded = true) {
        for (int i = 0; i < listeners; ++i) {
            Listeners.push_back(guarded ? engine::MakeShared<Counter>() : std::make_shared<Counter>());
            Bus->AddListener<StepEvent>(Listeners.back());
            Direct.push_back(Listeners.back().get());
        }
    }
    std::shared_ptr<IEventBus> Bus = std::make_shared<EventBus>();
    std::vector<std::shared_ptr<Counter>> Listeners;
    std::vector<IEventListener<StepEvent>*> Direct;
};

void Dispatch(benchmark::State& state, bool guarded) {
    engine::testing::TaskTestContext runtime;
    Fixture fixture(static_cast<int>(state.range(0)), guarded);
    StepEvent e;
    long before = bench::Allocations();
    for (auto _ : state) {
        ++e.Frame;
        Task<> t = fixture.Bus->Dispatch(e);
        benchmark::DoNotOptimize(t);
    }
    state.counters["allocs_per_dispatch"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
void BM_Dispatch(benchmark::State& state) { Dispatch(state, true); }
BENCHMARK(BM_Dispatch)->Arg(1)->Arg(3)->Arg(10);
void BM_DispatchToPlainListeners(benchmark::State& state) { Dispatch(state, false); }
BENCHMARK(BM_DispatchToPlainListeners)->Arg(1)->Arg(3)->Arg(10);

void BM_DirectVirtualCalls(benchmark::State& state) {
    engine::testing::TaskTestContext runtime;
    Fixture fixture(static_cast<int>(state.range(0)));
    StepEvent e;
    for (auto _ : state) {
        ++e.Frame;
        for (IEventListener<StepEvent>* listener : fixture.Direct) {
            Task<> t = listener->OnEvent(e);
            benchmark::DoNotOptimize(t);
        }
    }
}
BENCHMARK(BM_DirectVirtualCalls)->Arg(1)->Arg(3)->Arg(10);

void BM_DirectCallsThroughWeakLocks(benchmark::State& state) {
    engine::testing::TaskTestContext runtime;
    Fixture fixture(static_cast<int>(state.range(0)));
    std::vector<std::weak_ptr<IEventListener<StepEvent>>> weak(fixture.Listeners.begin(), fixture.Listeners.end());
    StepEvent e;
    for (auto _ : state) {
        ++e.Frame;
        for (const auto& target : weak) {
            auto listener = target.lock();
            Task<> t = listener->OnEvent(e);
            benchmark::DoNotOptimize(t);
        }
    }
}
BENCHMARK(BM_DirectCallsThroughWeakLocks)->Arg(1)->Arg(3)->Arg(10);

#ifdef TW_HAVE_SIGCXX
// The peer: a signal whose slots are tracked (disconnected when their object dies) and do the
// listeners' work; sigc++ has no tasks to await.
class PeerSlot final : public sigc::trackable {
public:
    void OnEvent(StepEvent e) { Sum += e.Frame; }
    long Sum = 0;
};

void BM_SigcxxEmit(benchmark::State& state) {
    sigc::signal<void(StepEvent)> signal;
    std::vector<std::unique_ptr<PeerSlot>> slots;
    for (int i = 0; i < state.range(0); ++i) {
        slots.push_back(std::make_unique<PeerSlot>());
        signal.connect(sigc::mem_fun(*slots.back(), &PeerSlot::OnEvent));
    }
    StepEvent e;
    long before = bench::Allocations();
    for (auto _ : state) {
        ++e.Frame;
        signal.emit(e);
    }
    state.counters["allocs_per_emit"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(slots.front()->Sum);
}
BENCHMARK(BM_SigcxxEmit)->Arg(1)->Arg(3)->Arg(10);
#endif

long AllocationsPerDispatch(int listeners, int dispatches) {
    Fixture fixture(listeners);
    StepEvent e;
    engine::Forget(fixture.Bus->Dispatch(e)); // warm up the static completed task
    long before = bench::Allocations();
    for (int i = 0; i < dispatches; ++i) engine::Forget(fixture.Bus->Dispatch(e));
    return (bench::Allocations() - before) / dispatches;
}

struct PrintAllocations {
    PrintAllocations() {
        engine::testing::TaskTestContext runtime;
        for (int n : {1, 3, 10})
            std::printf("heap allocations per dispatch, %2d listeners completing at once: %ld\n", n,
                        AllocationsPerDispatch(n, 10000));

        // The one case that allocates: a listener whose task is still pending.
        Fixture fixture(2);
        auto waiter = engine::MakeShared<Waiter>();
        fixture.Bus->AddListener<StepEvent>(waiter);
        long before = bench::Allocations();
        Task<> pending = fixture.Bus->Dispatch(StepEvent{});
        long used = bench::Allocations() - before;
        waiter->Source.SetResult();
        std::printf("heap allocations for a dispatch whose third listener is pending: %ld (completed: %s)\n", used,
                    pending.IsCompletedSuccessfully() ? "yes" : "no");
    }
} g_print;

} // namespace

BENCHMARK_MAIN();
