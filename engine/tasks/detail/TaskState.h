#pragma once
// Shared result of a task. Internals of engine::Task; use Task, TaskCompletionSource and friends.
//
// Memory orderings: _status is written under _mutex with release and read without the lock with
// acquire, so a reader that sees a terminal status also sees the value or error written before it.
//
// The first waiter is stored inline: nearly every task has at most one, so registering it costs no
// allocation. Further waiters go to a vector.
#include "engine/base/Exceptions.h"
#include "engine/base/Recycler.h"
#include "engine/tasks/SynchronizationContext.h"
#include "engine/tasks/TaskScheduler.h"

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace engine::detail {

struct Continuation {
    std::coroutine_handle<> Handle;                  // a suspended coroutine to resume
    std::shared_ptr<SynchronizationContext> Context; // where it wants to resume (null: anywhere)
};

// Resumes a waiter on its context: inline when that is the calling thread's (or it has none),
// else posted to it.
void Resume(Continuation& continuation);
// Destroys an abandoned frame on the calling thread, counted in this thread's abandoned chain.
void DestroyAbandoned(std::coroutine_handle<> frame);
// Destroys the frame of a waiter that can never resume, on the context it was waiting on: inline
// when that is the calling thread's (or it has none), else posted there. Counted as part of the
// abandoned chain being released on this thread, if any.
void ReleaseAbandoned(Continuation& continuation);

// While one lives on a thread, the frames destroyed there as abandoned count as one chain; the
// outermost scope counts the chain and logs it when it released any frame (unless told not to).
class AbandonScope {
public:
    explicit AbandonScope(bool report = true) noexcept;
    ~AbandonScope();
    AbandonScope(const AbandonScope&) = delete;
    AbandonScope& operator=(const AbandonScope&) = delete;
    // Called for each abandoned frame destroyed on this thread.
    static void CountFrame() noexcept;

private:
    bool _outermost;
    bool _report;
};

class TaskStateBase {
public:
    enum class Status : std::uint8_t { Pending, Succeeded, Faulted };

    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    ~TaskStateBase();

    Status GetStatus() const noexcept { return _status.load(std::memory_order_acquire); }
    bool IsCompleted() const noexcept { return GetStatus() != Status::Pending; }
    bool IsFaulted() const noexcept { return GetStatus() == Status::Faulted; }

    // Registers a coroutine to resume on completion, on `context`. Returns false when the task has
    // already completed, in which case the caller resumes at once. A task that can no longer
    // complete (its completers are gone) destroys the coroutine frame instead: it could never run
    // again. Touches nothing of this state once the waiter is registered or destroyed, so the
    // caller need not keep the state alive across the call.
    bool AddContinuation(std::coroutine_handle<> handle, const std::shared_ptr<SynchronizationContext>& context);

    // The failure, marked observed (null when the task did not fail).
    std::exception_ptr ObserveException() noexcept;
    void MarkObserved() noexcept { _observed.store(true, std::memory_order_relaxed); }

    bool TrySetException(std::exception_ptr error);
    // No completer is left: the task stays pending forever, so whatever waits on it is released.
    void Abandon();

    // Completion sources count themselves here; the last one to go abandons a pending task.
    void AddCompleter() noexcept { _completers.fetch_add(1, std::memory_order_relaxed); }
    void ReleaseCompleter() {
        // acq_rel: the last release sees every other completer's writes before it abandons.
        if (_completers.fetch_sub(1, std::memory_order_acq_rel) == 1) Abandon();
    }

protected:
    // Completes under the lock with setter() writing the result, then runs the continuations.
    template <class Setter>
    bool TryComplete(Status status, Setter&& setter) {
        Continuation first;
        std::vector<Continuation> more;
        {
            std::lock_guard lock(_mutex);
            if (_status.load(std::memory_order_relaxed) != Status::Pending) return false;
            setter();
            _status.store(status, std::memory_order_release);
            first = std::exchange(_first, {});
            more.swap(_more);
        }
        Run(first, more);
        return true;
    }

    std::exception_ptr _error;

private:
    static void Run(Continuation& first, std::vector<Continuation>& more);

    std::mutex _mutex;
    std::atomic<Status> _status{Status::Pending};
    std::atomic<bool> _observed{false};
    bool _abandoned = false;
    std::atomic<std::uint32_t> _completers{0};
    Continuation _first;
    std::vector<Continuation> _more;
};

template <class T>
class TaskState final : public TaskStateBase {
public:
    bool TrySetResult(T value) {
        return TryComplete(Status::Succeeded, [&] { _value.emplace(std::move(value)); });
    }
    // The value after success; rethrows the failure (marking it observed) after a fault.
    const T& Get() {
        if (IsFaulted()) std::rethrow_exception(ObserveException());
        if (!IsCompleted()) throw InvalidOperationException("The task has not completed yet");
        return *_value;
    }

private:
    std::optional<T> _value;
};

template <>
class TaskState<void> final : public TaskStateBase {
public:
    bool TrySetResult() {
        return TryComplete(Status::Succeeded, [] {});
    }
    void Get() {
        if (IsFaulted()) std::rethrow_exception(ObserveException());
        if (!IsCompleted()) throw InvalidOperationException("The task has not completed yet");
    }
};

// A new pending state, in a recycled block when its alignment allows.
template <class T>
std::shared_ptr<TaskState<T>> MakeTaskState() {
    if constexpr (alignof(TaskState<T>) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
        return MakeRecycled<TaskState<T>>();
    else
        return std::make_shared<TaskState<T>>();
}

} // namespace engine::detail
