/*
 * Drives coroutine tasks with hand-completed sources, worker threads and simulated frames, and
 * checks when a waiting coroutine resumes, on which thread, and what becomes of its failure or its
 * suspended frame. The small coroutines are the subjects: they wait on what the test passes in and
 * write to a trace, counter, flag or thread id that the test owns, so that target must outlive
 * their last write. With a context current, a completion from another thread is posted and takes
 * effect when the test runs a frame; without one it resumes the waiter directly.
 */
#include "engine/core/Player.h"
#include "engine/log/Log.h"
#include "engine/tasks/Tasks.h"
#include "tests/support/TaskTestContext.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test and destroys it after the body's locals, so tasks
// and sources declared in a body go while Runtime still exists.
struct TaskRuntime : ::testing::Test {
    engine::testing::TaskTestContext Runtime;
};

// The two trace entries bracket the suspension, so the trace shows how far the coroutine got.
// Doubling separates its own result from the source's: 5 in gives 10 out.
Task<int> AwaitValue(Task<int> source, std::vector<std::string>* trace) {
    trace->push_back("before");
    int value = co_await source;
    trace->push_back("after " + std::to_string(value));
    co_return value * 2;
}

Task<> Throws() {
    throw std::runtime_error("boom");
    // Unreachable, but it makes the function a coroutine. Without it the throw would leave as an
    // ordinary exception at the call and not be stored in the task.
    co_return;
}

// The message is taken by value so that it lives in the coroutine frame; a reference to the
// caller's temporary would dangle by the time of the throw.
Task<> ThrowsAfterWait(Task<> wait, std::string message) {
    co_await wait;
    throw std::runtime_error(message);
}

// The steps add up to 1 + 41 = 42, so the total shows that both awaits were passed and the value
// came through.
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

// Turns the destruction of a coroutine frame into something a test can read.
struct Guard {
    bool* Destroyed;
    ~Guard() { *Destroyed = true; }
};

// The guard lives in the frame across the suspension, so the flag is set in two cases: the
// coroutine resumes and runs to its end, or its frame is destroyed while still suspended.
Task<> HoldGuardAndWait(Task<> wait, bool* destroyed) {
    Guard guard{destroyed};
    co_await wait;
}

// The test keeps no task to ask for the exception, so the failure has to show up somewhere else:
// in the log.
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
    // Had either await gone through the context, its continuation would have been queued there.
    EXPECT_EQ(Runtime.Context->PendingWork(), 0u);
}

TEST_F(TaskRuntime, CompletionOnAnotherThreadResumesOnTheMainThreadAtTheNextDrain) {
    TaskCompletionSource<> source;
    std::thread::id resumedOn;
    auto task = RecordThread(source.GetTask(), &resumedOn);
    std::thread worker([source]() mutable { source.SetResult(); });
    // Joining first guarantees that SetResult has returned, so the checks below see a finished
    // completion and not a race.
    worker.join();
    EXPECT_FALSE(task.IsCompleted()); // posted, not run
    EXPECT_EQ(Runtime.Context->PendingWork(), 1u);
    Runtime.Frame();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(TaskRuntime, WithoutAContextAContinuationResumesOnTheCompletingThread) {
    // Cleared before the coroutine suspends. With the main context current, the worker's
    // completion would be posted, as in the test above, and the task would still be pending after
    // the join.
    SynchronizationContext::SetCurrent(nullptr);
    TaskCompletionSource<> source;
    std::thread::id resumedOn;
    auto task = RecordThread(source.GetTask(), &resumedOn);
    std::thread worker([source]() mutable { source.SetResult(); });
    // Read before the join, because a joined std::thread gives back the default id.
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
    // Gives up the test's only handle to the task. The source is still held, so the coroutine can
    // be resumed and writes its last entry.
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
    // Two tasks failed, but reading Exception() marked one as observed, so one is counted.
    // Reporting also uses the failure up: the second call finds nothing.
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
    // The registry is static while the first handler refers to the local vector, so both handlers
    // are removed before the test returns.
    TaskScheduler::RemoveUnobservedTaskExceptionHandler(bad);
    TaskScheduler::RemoveUnobservedTaskExceptionHandler(token);
}

TEST_F(TaskRuntime, WhenAllWaitsForAllAndFailsWithTheFirstFailureInListOrder) {
    TaskCompletionSource<> first, second, third;
    auto a = ThrowsAfterWait(first.GetTask(), "first in list");
    auto b = ThrowsAfterWait(second.GetTask(), "second in list");
    // The third task has no failure of its own; it shows that two failures do not end the combined
    // wait early.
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
    // This form takes tasks of different result types as separate arguments instead of a vector of
    // one type.
    EXPECT_TRUE(WhenAll(Task<>::Completed(), Task<int>::FromResult(3)).IsCompletedSuccessfully());
}

TEST_F(TaskRuntime, DetachedFailureReachesTheEngineLog) {
    LogCapture log;
    TaskCompletionSource<> source;
    DetachedFailure(source.GetTask());
    // The coroutine is still suspended, so nothing has been thrown yet.
    EXPECT_EQ(log.Count(LogType::Exception), 0u);
    source.SetResult();
    ASSERT_EQ(log.Count(LogType::Exception), 1u);
    EXPECT_NE(log.Conditions(LogType::Exception)[0].find("detached failed"), std::string::npos);
}

TEST_F(TaskRuntime, WaitsOnRealTimeFramesAndScaledTime) {
    EXPECT_TRUE(Delay(0).await_ready());
    EXPECT_THROW((void)Delay(-5), ArgumentOutOfRangeException);

    Task<> delay = Delay(100);
    Task<> nextFrame = NextFrame();
    Task<> twoFrames = DelayFrames(2);
    Task<> scaled = DelayScaled(0.05f);
    // At 40 ms the 100 ms delay and the 0.05 s scaled wait are both short of their due time, and
    // one of two frames has passed. The next frame brings real time to 100 ms but adds no scaled
    // time; the last 20 ms bring scaled time to 0.06 s.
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
    // The delay is far from due, so the flag can only be set by the shutdown destroying the
    // suspended frame.
    Runtime.Context->Shutdown();
    EXPECT_TRUE(timerWaiter);
}

namespace {

Task<> RecordAfter(Task<> wait, std::vector<std::string>* trace, std::string name) {
    co_await wait;
    trace->push_back(name);
}

// Awaits the Wait itself, where the coroutine above first has it turned into a Task<>.
Task<> RecordAfterWait(Wait wait, std::vector<std::string>* trace, std::string name) {
    co_await wait;
    trace->push_back(name);
}

// A default id in the target means that the frame has not been destroyed yet.
struct ThreadGuard {
    std::thread::id* DestroyedOn;
    ~ThreadGuard() { *DestroyedOn = std::this_thread::get_id(); }
};

Task<> HoldThreadGuardAndWait(Task<> wait, std::thread::id* destroyedOn) {
    ThreadGuard guard{destroyedOn};
    co_await wait;
}

// Each turn makes its wait only after the previous one has ended, so one step allows one turn. The
// entry holds the frame number and whether the code ran inside a fixed step.
Task<> EveryFixedStep(int steps, std::vector<std::string>* trace) {
    for (int i = 0; i < steps; ++i) {
        co_await NextFixedStep();
        trace->push_back("step " + std::to_string(Time::FrameCount()) + (Time::InFixedTimeStep() ? " in" : " out"));
    }
}

} // namespace

TEST_F(TaskRuntime, WaitersResumeInRegistrationOrderWhetherOneOrMany) {
    std::vector<std::string> trace;
    TaskCompletionSource<> source;
    for (const char* name : {"a", "b", "c"}) Forget(RecordAfter(source.GetTask(), &trace, name));
    source.SetResult();
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "c"}));

    // Waits due in the same frame resume in the order they were made, whatever their kind.
    trace.clear();
    Forget(RecordAfterWait(DelayFrames(2), &trace, "two frames"));
    Forget(RecordAfterWait(NextFrame(), &trace, "next 1"));
    Forget(RecordAfterWait(Delay(10), &trace, "timer"));
    Forget(RecordAfterWait(NextFrame(), &trace, "next 2"));
    Runtime.Frame(5);
    EXPECT_EQ(trace, (std::vector<std::string>{"next 1", "next 2"}));
    Runtime.Frame(5); // timers resume before frame waits
    // Both of these fall due in the second frame, 5 + 5 = 10 ms for the timer. The timer comes
    // first although the frame wait was registered before it.
    EXPECT_EQ(trace, (std::vector<std::string>{"next 1", "next 2", "timer", "two frames"}));

    // A wait is a due point fixed when it is made: awaited late, it does not wait again.
    Wait early = NextFrame();
    Runtime.Frame();
    EXPECT_TRUE(early.await_ready());
}

TEST_F(TaskRuntime, CopiesOfACompletionSourceKeepItsWaitersUntilTheLastGoes) {
    bool destroyed = false;
    // Held by pointer so that the original can be destroyed in mid-test while its copies live on.
    auto source = std::make_unique<TaskCompletionSource<>>();
    Forget(HoldGuardAndWait(source->GetTask(), &destroyed));
    TaskCompletionSource<> copy = *source;
    // The move hands over the original's share and adds none, so two completers remain: copy and
    // moved.
    TaskCompletionSource<> moved = std::move(*source);
    source.reset(); // moved from: counts for nothing
    EXPECT_FALSE(destroyed);
    copy = TaskCompletionSource<>(); // reassigned: one completer left
    EXPECT_FALSE(destroyed);
    moved.SetResult();
    EXPECT_TRUE(destroyed); // ran to its end
}

TEST_F(TaskRuntime, AnAbandonedChainIsReleasedOnTheContextItWaitedOnAndLogged) {
    LogCapture log;
    // The counter is static, so the checks compare against its value at the start and not against
    // zero.
    const auto chainsBefore = TaskScheduler::AbandonedChains();
    std::thread::id destroyedOn;
    std::vector<std::string> trace;
    // Declared outside the block so that they outlive the source: holding a task does not keep its
    // suspended frame alive, and an abandoned task does not count as completed.
    Task<> inner, outer;
    {
        TaskCompletionSource<> source;
        inner = HoldThreadGuardAndWait(source.GetTask(), &destroyedOn);
        outer = RecordAfter(inner, &trace, "never");
        // Moving, not copying, leaves the main thread without a share, so the end of the worker's
        // last completer is what abandons the chain.
        std::thread worker([moved = std::move(source)]() mutable {
            TaskCompletionSource<> last = std::move(moved);
        }); // the last completer goes on the worker
        worker.join();
    }
    EXPECT_EQ(destroyedOn, std::thread::id()); // not on the worker: posted to the main context
    EXPECT_EQ(Runtime.Context->PendingWork(), 1u);
    Runtime.Frame();
    EXPECT_EQ(destroyedOn, std::this_thread::get_id());
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(inner.IsCompleted());
    EXPECT_FALSE(outer.IsCompleted());
    EXPECT_EQ(TaskScheduler::AbandonedChains(), chainsBefore + 1); // both frames: one chain
    // The outer coroutine waits on the inner one, which waits on the source: two frames released
    // together.
    EXPECT_TRUE(log.Contains(LogType::Log, "Released a chain of 2 task frame(s)"));

    // A deliberate shutdown releases its waiters without reporting them as abandoned.
    Forget(RecordAfterWait(NextFrame(), &trace, "never"));
    Runtime.Context->Shutdown();
    EXPECT_EQ(TaskScheduler::AbandonedChains(), chainsBefore + 1);
}

TEST_F(TaskRuntime, FixedStepWaitsEndOnlyWhenTheStepRuns) {
    std::vector<std::string> trace;
    auto task = EveryFixedStep(2, &trace);
    Runtime.Frame(20);
    EXPECT_TRUE(trace.empty()); // frames do not end them
    // The coroutine resumes, records and waits again within this call. That new wait must not be
    // served by the same step, or both turns would run at once.
    Runtime.Context->RunFixedStep();
    ASSERT_EQ(trace.size(), 1u); // the resumed coroutine's next wait is for the step after
    Runtime.Context->RunFixedStep();
    EXPECT_EQ(trace.size(), 2u);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST(PlayerTaskWaits, FixedStepWaitsEndInsideEachFixedStepOfThePlayer) {
    PlayerSettings settings;
    settings.Headless = true; // one fixed step a frame
    Player player(settings);
    std::vector<std::string> trace;
    auto task = EveryFixedStep(3, &trace);
    // Frames 1 and 2 each run a step. Frames 3 and 4 pass at time scale 0 without one but still
    // count, so the third entry carries frame number 5.
    player.RunFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"step 1 in", "step 2 in"}));
    Time::SetTimeScale(0.f); // no fixed steps: the wait holds
    player.RunFrames(2);
    EXPECT_EQ(trace.size(), 2u);
    Time::SetTimeScale(1.f);
    player.RunFrame();
    EXPECT_EQ(trace.back(), "step 5 in");
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}
