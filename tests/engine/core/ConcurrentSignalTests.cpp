#include "engine/core/ConcurrentSignal.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using engine::ConcurrentSignal;

// What a raise sees: the handlers of its start, in order, less those removed before their turn.
TEST(ConcurrentSignal, ARaiseCallsTheHandlersOfItsStartInOrderSkippingThoseRemovedMeanwhile) {
    ConcurrentSignal<int> signal;
    std::vector<std::string> calls;
    ConcurrentSignal<int>::Token second = 0, late = 0;
    signal.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        signal.Remove(second);
        late = signal.Add([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = signal.Add([&](int) { calls.push_back("second"); });
    signal.Add([&](int v) { calls.push_back("third " + std::to_string(v)); });
    EXPECT_EQ(signal.Count(), 3u);
    signal.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1"})); // second removed, late waits
    EXPECT_FALSE(signal.Remove(second));
    calls.clear();
    EXPECT_TRUE(signal.Remove(late));
    signal.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "third 2"}));
    EXPECT_EQ(signal.Count(), 3u); // with the late handler that this raise added again
    calls.clear();
    signal.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 3", "third 3", "late 3"}));
    signal.Clear();
    EXPECT_EQ(signal.Count(), 0u);
    calls.clear();
    signal.Raise(3);
    EXPECT_TRUE(calls.empty());
}

TEST(ConcurrentSignal, RaiseStopsAtAThrowingHandlerAndRaiseLoggedGoesOn) {
    ConcurrentSignal<> signal;
    int after = 0;
    signal.Add([] { throw std::runtime_error("handler failed"); });
    signal.Add([&] { ++after; });
    EXPECT_THROW(signal.Raise(), std::runtime_error);
    EXPECT_EQ(after, 0);
    engine::LogCapture log;
    signal.RaiseLogged();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "handler failed"));
}

// Worker threads add and remove while the main thread raises: every handler still listed at the end
// is called once by the next raise, and no removed one is.
TEST(ConcurrentSignal, HandlersAreAddedAndRemovedFromOtherThreadsWhileOneThreadRaises) {
    ConcurrentSignal<int> signal;
    constexpr int Workers = 4, Rounds = 2000;
    std::atomic<int> finished{0}, kept{0}, removed{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < Workers; ++w) {
        threads.emplace_back([&] {
            for (int round = 0; round < Rounds; ++round) {
                auto token = signal.Add([&](int) { ++removed; });
                EXPECT_TRUE(signal.Remove(token));
            }
            signal.Add([&](int) { ++kept; });
            ++finished;
        });
    }
    int raises = 0;
    for (; finished.load() < Workers && raises < 10'000'000; ++raises) signal.Raise(raises);
    for (auto& thread : threads) thread.join();
    kept = 0;
    const int removedBefore = removed.load();
    signal.Raise(-1);
    EXPECT_EQ(kept.load(), Workers);
    EXPECT_EQ(removed.load(), removedBefore);
    EXPECT_EQ(signal.Count(), std::size_t(Workers));
}
