#include "engine/tasks/detail/TaskState.h"

namespace engine::detail {

TaskStateBase::~TaskStateBase() {
    if (_status.load(std::memory_order_relaxed) == Status::Faulted && !_observed.load(std::memory_order_relaxed))
        TaskScheduler::EnqueueUnobserved(_error);
    // A pending state with waiters only dies after Abandon, which took them; destroy stragglers.
    for (auto& c : _continuations)
        if (c.Handle) c.Handle.destroy();
}

bool TaskStateBase::AddContinuation(std::coroutine_handle<> handle, std::shared_ptr<SynchronizationContext> context) {
    {
        std::lock_guard lock(_mutex);
        if (_status.load(std::memory_order_relaxed) != Status::Pending) return false;
        if (!_abandoned) {
            _continuations.push_back(Continuation{handle, std::move(context), {}});
            return true;
        }
    }
    // Abandoned: nothing can ever resume the frame. The caller keeps this state alive and does
    // not touch the frame after we return true.
    handle.destroy();
    return true;
}

void TaskStateBase::OnCompleted(std::function<void()> callback) {
    {
        std::lock_guard lock(_mutex);
        if (_status.load(std::memory_order_relaxed) == Status::Pending) {
            if (!_abandoned) _continuations.push_back(Continuation{{}, nullptr, std::move(callback)});
            return;
        }
    }
    callback();
}

std::exception_ptr TaskStateBase::ObserveException() noexcept {
    MarkObserved();
    return IsFaulted() ? _error : nullptr;
}

bool TaskStateBase::TrySetException(std::exception_ptr error) {
    return TryComplete(Status::Faulted, [&] { _error = std::move(error); });
}

void TaskStateBase::Abandon() {
    std::vector<Continuation> continuations;
    {
        std::lock_guard lock(_mutex);
        if (_status.load(std::memory_order_relaxed) != Status::Pending || _abandoned) return;
        _abandoned = true;
        continuations.swap(_continuations);
    }
    // Destroying a waiting frame releases what it holds, which may abandon further tasks.
    for (auto& c : continuations)
        if (c.Handle) c.Handle.destroy();
}

void TaskStateBase::Run(std::vector<Continuation>& continuations) {
    for (auto& c : continuations) {
        if (c.Callback) {
            c.Callback();
        } else if (!c.Context || c.Context == SynchronizationContext::Current()) {
            c.Handle.resume();
        } else {
            c.Context->Post(c.Handle);
        }
    }
}

} // namespace engine::detail
