#include "engine/log/Log.h"
#include "engine/tasks/Tasks.h"
#include "engine/testing/TaskTestContext.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

struct TaskRuntime : ::testing::Test {
    engine::testing::TaskTestContext Runtime;
};

Task<int> AwaitValue(Task<int> source, std::vector<std::string>* trace) {
    trace->push_back("before");
    int value = co_await source;
    trace->push_back("after " + std::to_string(value));
    co_return value * 2;
}

Task<> Throws() {
    throw std::runtime_error("boom");
    co_return;
}

Task<> ThrowsAfterWait(Task<> wait, std::string message) {
    co_await wait;
    throw std::runtime_error(message);
}

Task<> AwaitCompleted(int* steps) {
    co_await Task<>::Completed();
    ++*steps;
    int v = co_await Task<int>::FromResult(41);
    *steps += v;
}

Task<> RecordThread(Task<> wait, std::thread::id* resumedOn) {
    co_await wait;
    *resumedOn = std::this_thread::get_id();
}

struct Guard {
    bool* Destroyed;
    ~Guard() { *Destroyed = true; }
};

Task<> HoldGuardAndWait(Task<> wait, bool* destroyed) {
    Guard guard{destroyed};
    co_await wait;
}

Detached DetachedFailure(Task<> wait) {
    co_await wait;
    throw std::runtime_error("detached failed");
}

} // namespace

TEST_F(TaskRuntime, StartsEagerlyAndResumesInlineOnTheSameContext) {
    TaskCompletionSource<int> source;
    std::vector<std::string> trace;
    auto task = AwaitValue(source.GetTask(), &trace);
    EXPECT_EQ(trace, std::vector<std::string>{"before"}); // ran to its first suspension
    EXPECT_FALSE(task.IsCompleted());

    source.SetResult(5); // main thread, main context: the continuation runs inside SetResult
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "after 5"}));
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), 10);
}

TEST_F(TaskRuntime, AwaitingCompletedTasksDoesNotSuspend) {
    int steps = 0;
    auto task = AwaitCompleted(&steps);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(steps, 42);
    EXPECT_EQ(Runtime.Context->PendingWork(), 0u);
}

TEST_F(TaskRuntime, CompletionOnAnotherThreadResumesOnTheMainThreadAtTheNextDrain) {
    TaskCompletionSource<> source;
    std::thread::id resumedOn;
    auto task = RecordThread(source.GetTask(), &resumedOn);
    std::thread worker([source]() mutable { source.SetResult(); });
    worker.join();
    EXPECT_FALSE(task.IsCompleted()); // posted, not run
    EXPECT_EQ(Runtime.Context->PendingWork(), 1u);
    Runtime.Frame();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(TaskRuntime, WithoutAContextAContinuationResumesOnTheCompletingThread) {
    SynchronizationContext::SetCurrent(nullptr);
    TaskCompletionSource<> source;
    std::thread::id resumedOn;
    auto task = RecordThread(source.GetTask(), &resumedOn);
    std::thread worker([source]() mutable { source.SetResult(); });
    auto workerId = worker.get_id();
    worker.join();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(resumedOn, workerId);
}

TEST_F(TaskRuntime, FailuresStayInsideTheTask) {
    Task<> early = Throws(); // throws before any suspension: still no exception here
    ASSERT_TRUE(early.IsFaulted());
    EXPECT_THROW(early.Result(), std::runtime_error);

    TaskCompletionSource<> source;
    Task<> late = ThrowsAfterWait(source.GetTask(), "late");
    EXPECT_NO_THROW(source.SetResult()); // the continuation's failure does not reach the completer
    ASSERT_TRUE(late.IsFaulted());
    try {
        std::rethrow_exception(late.Exception());
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "late");
    }
}

TEST_F(TaskRuntime, ADroppedTaskRunsOn) {
    TaskCompletionSource<int> source;
    std::vector<std::string> trace;
    Forget(AwaitValue(source.GetTask(), &trace));
    source.SetResult(1);
    EXPECT_EQ(trace.back(), "after 1");
}

TEST_F(TaskRuntime, UnobservedFailureIsReportedExactlyOnce) {
    std::vector<std::string> reported;
    auto token = TaskScheduler::AddUnobservedTaskExceptionHandler([&](const void*, UnobservedTaskExceptionEventArgs& args) {
        reported.push_back(DescribeException(args.Exception->InnerExceptions().at(0)));
    });
    TaskScheduler::ReportUnobserved(); // earlier leftovers

    Forget(Throws());                              // dropped unobserved
    { auto observed = Throws(); (void)observed.Exception(); } // observed: not reported
    EXPECT_EQ(TaskScheduler::ReportUnobserved(), 1u);
    EXPECT_EQ(TaskScheduler::ReportUnobserved(), 0u);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("boom"), std::string::npos);

    // A handler that throws neither stops the others nor escapes.
    auto bad = TaskScheduler::AddUnobservedTaskExceptionHandler([](const void*, UnobservedTaskExceptionEventArgs&) {
        throw std::logic_error("handler");
    });
    Forget(Throws());
    EXPECT_NO_THROW(TaskScheduler::ReportUnobserved());
    EXPECT_EQ(reported.size(), 2u);
    TaskScheduler::RemoveUnobservedTaskExceptionHandler(bad);
    TaskScheduler::RemoveUnobservedTaskExceptionHandler(token);
}

TEST_F(TaskRuntime, WhenAllWaitsForAllAndFailsWithTheFirstFailureInListOrder) {
    TaskCompletionSource<> first, second, third;
    auto a = ThrowsAfterWait(first.GetTask(), "first in list");
    auto b = ThrowsAfterWait(second.GetTask(), "second in list");
    auto all = WhenAll(std::vector<Task<>>{a, b, third.GetTask()});

    second.SetResult(); // the later one in the list fails first
    first.SetResult();
    EXPECT_FALSE(all.IsCompleted()); // still waits for the third
    third.SetResult();
    ASSERT_TRUE(all.IsFaulted());
    try {
        std::rethrow_exception(all.Exception());
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first in list");
    }
    EXPECT_EQ(TaskScheduler::ReportUnobserved(), 0u); // WhenAll observed both failures

    auto values = WhenAll(std::vector<Task<int>>{Task<int>::FromResult(1), Task<int>::FromResult(2)});
    ASSERT_TRUE(values.IsCompletedSuccessfully()); // all done already: completes synchronously
    EXPECT_EQ(values.Result(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(WhenAll(Task<>::Completed(), Task<int>::FromResult(3)).IsCompletedSuccessfully());
}

TEST_F(TaskRuntime, DetachedFailureReachesTheEngineLog) {
    LogCapture log;
    TaskCompletionSource<> source;
    DetachedFailure(source.GetTask());
    EXPECT_EQ(log.Count(LogType::Exception), 0u);
    source.SetResult();
    ASSERT_EQ(log.Count(LogType::Exception), 1u);
    EXPECT_NE(log.Conditions(LogType::Exception)[0].find("detached failed"), std::string::npos);
}

TEST_F(TaskRuntime, WaitsOnRealTimeFramesAndScaledTime) {
    EXPECT_TRUE(Delay(0).IsCompletedSuccessfully());
    EXPECT_THROW(Forget(Delay(-5)), ArgumentOutOfRangeException);

    auto delay = Delay(100);
    auto nextFrame = NextFrame();
    auto twoFrames = DelayFrames(2);
    auto scaled = DelayScaled(0.05f);
    Runtime.Frame(40);
    EXPECT_FALSE(delay.IsCompleted());
    EXPECT_TRUE(nextFrame.IsCompleted());
    EXPECT_FALSE(twoFrames.IsCompleted());
    EXPECT_FALSE(scaled.IsCompleted());

    Time::SetTimeScale(0.f); // real-time waits go on at time scale 0, scaled ones stop
    Runtime.Frame(60);
    EXPECT_TRUE(delay.IsCompleted());
    EXPECT_TRUE(twoFrames.IsCompleted());
    EXPECT_FALSE(scaled.IsCompleted());
    Time::SetTimeScale(1.f);
    Runtime.Frame(20);
    EXPECT_TRUE(scaled.IsCompleted());
}

TEST_F(TaskRuntime, AWaitThatCanNeverEndReleasesItsFrame) {
    bool destroyed = false;
    {
        TaskCompletionSource<> source;
        Forget(HoldGuardAndWait(source.GetTask(), &destroyed));
        EXPECT_FALSE(destroyed);
    } // the last completer is gone: nothing can resume the frame
    EXPECT_TRUE(destroyed);

    bool timerWaiter = false;
    Forget(HoldGuardAndWait(Delay(1000), &timerWaiter));
    Runtime.Context->Shutdown();
    EXPECT_TRUE(timerWaiter);
}
