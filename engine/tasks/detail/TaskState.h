#pragma once
// Shared result of a task. Internals of engine::Task; use Task, TaskCompletionSource and friends.
//
// Memory orderings: _status is written under _mutex with release and read without the lock with
// acquire, so a reader that sees a terminal status also sees the value or error written before it.
#include "engine/base/Exceptions.h"
#include "engine/tasks/SynchronizationContext.h"
#include "engine/tasks/TaskScheduler.h"

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace engine::detail {

struct Continuation {
    std::coroutine_handle<> Handle;                  // a suspended coroutine to resume, or
    std::shared_ptr<SynchronizationContext> Context; // where it wants to resume (null: anywhere)
    std::function<void()> Callback;                  // a plain callback, run where completion happens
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

    // Registers a coroutine to resume on completion. Returns false when the task has already
    // completed, in which case the caller resumes at once. A task that can no longer complete
    // (its completer is gone) destroys the coroutine frame instead: it could never run again.
    bool AddContinuation(std::coroutine_handle<> handle, std::shared_ptr<SynchronizationContext> context);
    // Runs callback when the task completes (at once if it has).
    void OnCompleted(std::function<void()> callback);

    // The failure, marked observed (null when the task did not fail).
    std::exception_ptr ObserveException() noexcept;
    void MarkObserved() noexcept { _observed.store(true, std::memory_order_relaxed); }

    bool TrySetException(std::exception_ptr error);
    // No completer is left: the task stays pending forever, so whatever waits on it is released.
    void Abandon();

protected:
    // Completes under the lock with setter() writing the result, then runs the continuations.
    template <class Setter>
    bool TryComplete(Status status, Setter&& setter) {
        std::vector<Continuation> continuations;
        {
            std::lock_guard lock(_mutex);
            if (_status.load(std::memory_order_relaxed) != Status::Pending) return false;
            setter();
            _status.store(status, std::memory_order_release);
            continuations.swap(_continuations);
        }
        Run(continuations);
        return true;
    }

    std::exception_ptr _error;

private:
    static void Run(std::vector<Continuation>& continuations);

    std::mutex _mutex;
    std::atomic<Status> _status{Status::Pending};
    std::atomic<bool> _observed{false};
    bool _abandoned = false;
    std::vector<Continuation> _continuations;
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

} // namespace engine::detail
