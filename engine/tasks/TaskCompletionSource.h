#pragma once
// A task completed by hand, from any thread. Copies share one task. When the last copy goes
// without completing it, the task can never complete and whatever waits on it is released.
#include "engine/tasks/Task.h"

namespace engine {

template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _completer(std::make_shared<Completer>()) {}

    Task<T> GetTask() const { return Task<T>(_completer->State); }

    template <class... U>
    bool TrySetResult(U&&... value) {
        return _completer->State->TrySetResult(std::forward<U>(value)...);
    }
    template <class... U>
    void SetResult(U&&... value) {
        if (!TrySetResult(std::forward<U>(value)...)) throw InvalidOperationException("The task was already completed");
    }
    bool TrySetException(std::exception_ptr error) { return _completer->State->TrySetException(std::move(error)); }
    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) throw InvalidOperationException("The task was already completed");
    }
    template <class E>
        requires(!std::is_same_v<std::decay_t<E>, std::exception_ptr>)
    bool TrySetException(const E& error) {
        return TrySetException(std::make_exception_ptr(error));
    }

private:
    struct Completer {
        std::shared_ptr<detail::TaskState<T>> State = std::make_shared<detail::TaskState<T>>();
        Completer() = default;
        Completer(const Completer&) = delete;
        ~Completer() { State->Abandon(); }
    };
    std::shared_ptr<Completer> _completer;
};

} // namespace engine
