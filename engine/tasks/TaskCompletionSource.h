#pragma once
// A task completed by hand, from any thread. Copies share one task. When the last copy goes
// without completing it, the task can never complete and whatever waits on it is released, each
// waiting frame on the context it was waiting on. One allocation: the shared state, which counts
// the sources itself.
#include "engine/tasks/Task.h"

namespace engine {

template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(detail::MakeTaskState<T>()) { _state->AddCompleter(); }
    TaskCompletionSource(const TaskCompletionSource& other) noexcept : _state(other._state) {
        if (_state) _state->AddCompleter();
    }
    TaskCompletionSource(TaskCompletionSource&& other) noexcept : _state(std::move(other._state)) {}
    TaskCompletionSource& operator=(TaskCompletionSource other) noexcept {
        _state.swap(other._state);
        return *this;
    }
    ~TaskCompletionSource() {
        if (_state) _state->ReleaseCompleter();
    }

    Task<T> GetTask() const { return Task<T>(_state); }

    template <class... U>
    bool TrySetResult(U&&... value) {
        return _state->TrySetResult(std::forward<U>(value)...);
    }
    template <class... U>
    void SetResult(U&&... value) {
        if (!TrySetResult(std::forward<U>(value)...)) throw InvalidOperationException("The task was already completed");
    }
    bool TrySetException(std::exception_ptr error) { return _state->TrySetException(std::move(error)); }
    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) throw InvalidOperationException("The task was already completed");
    }
    template <class E>
        requires(!std::is_same_v<std::decay_t<E>, std::exception_ptr>)
    bool TrySetException(const E& error) {
        return TrySetException(std::make_exception_ptr(error));
    }

private:
    std::shared_ptr<detail::TaskState<T>> _state; // null only once moved from
};

} // namespace engine
