#pragma once
// The handle of one addressed-asset operation (an asset load, a scene load or unload): a status, a
// result and an awaitable completion. Copies share one operation.
//
// Task() completes when the operation is done. An ordinary failure (a key that is not in the index,
// a test rule that fails the load) completes the task with an empty result and sets the status to
// Failed with the failure in OperationException(); callers check Status() after awaiting. Only a
// failure of the operation's task itself (a test rule that throws) faults the task.
#include "engine/base/Exceptions.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace engine {

enum class AsyncOperationStatus { None, Succeeded, Failed };

namespace detail {
struct AsyncOperationStateBase {
    virtual ~AsyncOperationStateBase() = default;
    // Lets a pending operation's waiters go without resuming them (their frames are released), for
    // a shutdown that will never complete it; nothing once it is done.
    virtual void AbandonIfPending() = 0;
};

template <class T>
struct AsyncOperationState final : AsyncOperationStateBase {
    std::string DebugName;
    AsyncOperationStatus Status = AsyncOperationStatus::None;
    bool Done = false;
    T Result{};
    std::exception_ptr Error;
    TaskCompletionSource<T> Completion;

    void AbandonIfPending() override {
        if (Done) return;
        Done = true;
        Status = AsyncOperationStatus::Failed;
        Completion = TaskCompletionSource<T>(); // the last completer goes: its waiters are released
    }
};
} // namespace detail

template <class T>
class AsyncOperationHandle {
public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<detail::AsyncOperationState<T>> state) : _state(std::move(state)) {}

    // A new pending operation.
    static AsyncOperationHandle Pending(std::string debugName) {
        auto state = std::make_shared<detail::AsyncOperationState<T>>();
        state->DebugName = std::move(debugName);
        return AsyncOperationHandle(std::move(state));
    }

    bool IsValid() const noexcept { return static_cast<bool>(_state); }
    bool IsDone() const { return State().Done; }
    AsyncOperationStatus Status() const { return State().Status; }
    // The result once it succeeded; empty while pending or after a failure.
    const T& Result() const { return State().Result; }
    std::exception_ptr OperationException() const { return State().Error; }
    const std::string& DebugName() const { return State().DebugName; }
    engine::Task<T> Task() const { return State().Completion.GetTask(); }

    // Completion, by the addressed-asset system; a second completion is ignored.
    void Succeed(T result) const {
        auto& state = State();
        if (state.Done) return;
        state.Done = true;
        state.Status = AsyncOperationStatus::Succeeded;
        state.Result = std::move(result);
        state.Completion.TrySetResult(state.Result);
    }
    void Fail(std::exception_ptr error) const { Finish(std::move(error), false); }
    // Failed, and the task itself faults with the error.
    void FailTask(std::exception_ptr error) const { Finish(std::move(error), true); }

    friend bool operator==(const AsyncOperationHandle& a, const AsyncOperationHandle& b) noexcept { return a._state == b._state; }
    // The operation, held weakly, as its system tracks what is still pending.
    std::weak_ptr<detail::AsyncOperationStateBase> Tracked() const { return _state; }

private:
    void Finish(std::exception_ptr error, bool faultTask) const {
        auto& state = State();
        if (state.Done) return;
        state.Done = true;
        state.Status = AsyncOperationStatus::Failed;
        state.Error = error;
        if (faultTask)
            state.Completion.TrySetException(std::move(error));
        else
            state.Completion.TrySetResult(T{});
    }
    detail::AsyncOperationState<T>& State() const {
        if (!_state) throw InvalidOperationException("Invalid operation handle");
        return *_state;
    }
    std::shared_ptr<detail::AsyncOperationState<T>> _state;
};

} // namespace engine
