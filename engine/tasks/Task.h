#pragma once
// engine::Task<T>: the system's awaitable operation.
//
// Semantics (chosen to match the cooperative tasks the game was written for):
// - Eager: calling a Task coroutine runs it up to its first real suspension before it returns.
//   The trade-off is stack depth: a chain of synchronous completions runs on the caller's stack.
// - Self-owned frames: the coroutine frame frees itself when it finishes; dropping a Task never
//   cancels it. The Task itself is a copyable handle to a shared result.
// - Awaiting a completed task does not suspend; Task<>::Completed() allocates nothing and its
//   copies count no references.
// - Allocations: calling a task coroutine takes one block (its frame and its result share it) from
//   the Recycler, which reuses freed frames' blocks;
//   the first coroutine awaiting a task is registered without allocating.
// - A failure inside a task coroutine is stored in the task, never thrown to the caller. A faulted
//   task released without anyone observing the failure is reported to TaskScheduler.
// - Resumption captures SynchronizationContext::Current(): completion on that same context resumes
//   inline, completion elsewhere posts the resumption to it.
// - A frame waiting on a task that can no longer complete (every completer gone) is destroyed.
#include "engine/tasks/detail/FrameBlock.h"
#include "engine/tasks/detail/TaskState.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

template <class T = void>
class Task;

namespace detail {

template <class T>
class TaskPromiseBase {
    // Room for the result's control block: the state, two counts, a vtable and the allocator.
    static constexpr std::size_t ResultBytes = sizeof(TaskState<T>) + 4 * sizeof(void*);
    static constexpr bool Fused = alignof(TaskState<T>) <= FrameBlockAlign;
    using Block = FrameBlock<ResultBytes>;

public:
    TaskPromiseBase() = default;
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    ~TaskPromiseBase() {
        // Destroyed before finishing (its own wait was abandoned): it can never complete.
        if (_state && !_state->IsCompleted()) _state->Abandon();
    }

    static void* operator new(std::size_t size) {
        if constexpr (Fused)
            return Block::AllocateFrame(size);
        else
            return Recycler::Allocate(size);
    }
    static void operator delete(void* frame, std::size_t size) noexcept {
        if constexpr (Fused)
            Block::ReleaseFrame(frame);
        else
            Recycler::Free(frame, size);
    }

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        TaskPromiseBase* Promise;
        // Complete only now, after the coroutine's locals are gone, then let the frame free itself.
        bool await_ready() noexcept {
            Promise->Complete();
            return true;
        }
        void await_suspend(std::coroutine_handle<>) noexcept {}
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return FinalAwaiter{this}; }

    void unhandled_exception() noexcept { _error = std::current_exception(); }

protected:
    // Makes the result, in the frame's block when this frame is the one just allocated here.
    void MakeState(void* frame) {
        if constexpr (Fused) {
            if (Block::TakeIfLast(frame)) {
                _state = std::allocate_shared<TaskState<T>>(
                    InFrameAllocator<TaskState<T>, ResultBytes>(Block::HeaderOf(frame)));
                return;
            }
        }
        _state = MakeTaskState<T>();
    }

    virtual void CompleteSuccess() = 0;
    void Complete() {
        if (_error)
            _state->TrySetException(std::move(_error));
        else
            CompleteSuccess();
    }

    std::shared_ptr<TaskState<T>> _state;
    std::exception_ptr _error;
};

template <class T>
class TaskPromise final : public TaskPromiseBase<T> {
public:
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& value) {
        _value.emplace(std::forward<U>(value));
    }

private:
    void CompleteSuccess() override { this->_state->TrySetResult(std::move(*_value)); }
    std::optional<T> _value;
};

template <>
class TaskPromise<void> final : public TaskPromiseBase<void> {
public:
    Task<void> get_return_object();
    void return_void() noexcept {}

private:
    void CompleteSuccess() override { _state->TrySetResult(); }
};

template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> State;
    bool await_ready() const noexcept { return !State || State->IsCompleted(); }
    bool await_suspend(std::coroutine_handle<> handle) {
        // The frame (and this awaiter) may be gone once the call returns true; the call itself
        // touches the state only before it registers or destroys the frame.
        TaskStateBase* state = State.get();
        return state->AddContinuation(handle, SynchronizationContext::Current());
    }
    decltype(auto) await_resume() {
        if (!State) throw InvalidOperationException("Awaiting an empty task");
        if constexpr (std::is_void_v<T>)
            State->Get();
        else
            return T(State->Get());
    }
};

} // namespace detail

namespace detail {
// What every Task<T> offers, whatever T is.
template <class T>
class TaskHandle {
public:
    bool IsValid() const noexcept { return static_cast<bool>(_state); }
    bool IsCompleted() const noexcept { return _state && _state->IsCompleted(); }
    bool IsFaulted() const noexcept { return _state && _state->IsFaulted(); }
    bool IsCompletedSuccessfully() const noexcept {
        return _state && _state->GetStatus() == TaskState<T>::Status::Succeeded;
    }
    // The failure (null if none); reading it counts as observing it.
    std::exception_ptr Exception() const noexcept { return _state ? _state->ObserveException() : nullptr; }

    TaskAwaiter<T> operator co_await() const noexcept { return {_state}; }
    const std::shared_ptr<TaskState<T>>& State() const noexcept { return _state; }
    friend bool operator==(const TaskHandle& a, const TaskHandle& b) noexcept { return a._state == b._state; }

protected:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}

    static std::shared_ptr<TaskState<T>> Faulted(std::exception_ptr error) {
        auto state = MakeTaskState<T>();
        state->TrySetException(std::move(error));
        return state;
    }
    const TaskState<T>& CheckedState() const {
        if (!_state) throw InvalidOperationException("Empty task");
        return *_state;
    }

    std::shared_ptr<TaskState<T>> _state;
};
} // namespace detail

template <class T>
class [[nodiscard]] Task : public detail::TaskHandle<T> {
public:
    using promise_type = detail::TaskPromise<T>;
    using ValueType = T;

    // An empty handle; awaiting it fails. Real tasks come from coroutines and the factories.
    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : detail::TaskHandle<T>(std::move(state)) {}

    static Task FromResult(T value) {
        auto state = detail::MakeTaskState<T>();
        state->TrySetResult(std::move(value));
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr error) { return Task(detail::TaskHandle<T>::Faulted(std::move(error))); }

    // The value of a completed task; rethrows its failure; throws while pending.
    const T& Result() const {
        this->CheckedState();
        return this->_state->Get();
    }
};

template <>
class [[nodiscard]] Task<void> : public detail::TaskHandle<void> {
public:
    using promise_type = detail::TaskPromise<void>;
    using ValueType = void;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<void>> state) : TaskHandle(std::move(state)) {}

    // One shared completed task that is never destroyed: its handles own nothing (an empty owner
    // aliased to it), so returning, copying or awaiting it allocates nothing and counts nothing.
    static Task Completed() noexcept {
        static detail::TaskState<void>* const done = [] {
            auto* state = new detail::TaskState<void>();
            state->TrySetResult();
            return state;
        }();
        return Task(std::shared_ptr<detail::TaskState<void>>(std::shared_ptr<void>(), done));
    }
    static Task FromException(std::exception_ptr error) { return Task(Faulted(std::move(error))); }

    // Rethrows the failure of a completed task; throws while pending.
    void Result() const {
        CheckedState();
        _state->Get();
    }
};

template <class T>
Task<T> detail::TaskPromise<T>::get_return_object() {
    this->MakeState(std::coroutine_handle<TaskPromise>::from_promise(*this).address());
    return Task<T>(this->_state);
}

inline Task<void> detail::TaskPromise<void>::get_return_object() {
    MakeState(std::coroutine_handle<TaskPromise>::from_promise(*this).address());
    return Task<void>(_state);
}

template <class T>
Task<T> FromResult(T value) {
    return Task<T>::FromResult(std::move(value));
}

// Drops a task on purpose; its failure, if any, is reported as unobserved.
template <class T>
void Forget(const Task<T>&) noexcept {}

} // namespace engine
