/*
 * Resumes or destroys the coroutine frames that wait on a task. Completion and abandonment both
 * take the waiters out of the state under its mutex and deal with them after unlocking, because
 * running or destroying a frame can release the last handle to that state. A waiter bound to a
 * context other than the calling thread's is handed to that context. Thread-local counters join
 * nested destructions into one reported chain.
 */
#include "engine/tasks/detail/TaskState.h"

#include "engine/log/Log.h"

#include <string>
#include <utility>

namespace engine::detail {
namespace {
thread_local int t_abandonDepth = 0;
thread_local std::size_t t_abandonedFrames = 0;
} // namespace

// For example, destroying frame A drops the last completer of a task that frame B awaits on the
// same context. B's scopes nest inside A's, the count reaches 2, and only the outermost scope
// reports: one chain of 2 frames.
AbandonScope::AbandonScope(bool report) noexcept : _outermost(t_abandonDepth++ == 0), _report(report) {
    if (_outermost) t_abandonedFrames = 0;
}

AbandonScope::~AbandonScope() {
    --t_abandonDepth;
    if (!_outermost || t_abandonedFrames == 0) return;
    std::size_t frames = t_abandonedFrames;
    t_abandonedFrames = 0;
    if (!_report) return;
    TaskScheduler::CountAbandonedChain();
    try {
        Log::Info("Released a chain of " + std::to_string(frames) +
                  " task frame(s) waiting on work whose every completer is gone");
    } catch (...) {
    }
}

void AbandonScope::CountFrame() noexcept { ++t_abandonedFrames; }

void Resume(Continuation& c) {
    auto handle = std::exchange(c.Handle, nullptr);
    if (!c.Context || c.Context == SynchronizationContext::Current())
        handle.resume();
    else
        c.Context->Post(handle);
}

void DestroyAbandoned(std::coroutine_handle<> frame) {
    AbandonScope scope;
    AbandonScope::CountFrame();
    frame.destroy(); // releases what the frame holds, which may abandon further tasks
}

void ReleaseAbandoned(Continuation& c) {
    auto handle = std::exchange(c.Handle, nullptr);
    if (!handle) return;
    if (c.Context && c.Context != SynchronizationContext::Current())
        c.Context->PostDestroy(handle);
    else
        DestroyAbandoned(handle);
}

TaskStateBase::~TaskStateBase() {
    if (_status.load(std::memory_order_relaxed) == Status::Faulted && !_observed.load(std::memory_order_relaxed))
        TaskScheduler::EnqueueUnobserved(_error);
    // A pending state with waiters only dies after Abandon, which took them; release stragglers.
    if (_first.Handle || !_more.empty()) {
        AbandonScope scope;
        ReleaseAbandoned(_first);
        for (auto& c : _more) ReleaseAbandoned(c);
    }
}

bool TaskStateBase::AddContinuation(std::coroutine_handle<> handle,
                                    const std::shared_ptr<SynchronizationContext>& context) {
    {
        // The status check and the registration share the lock that completion takes, so a waiter
        // is either picked up by completion or told to carry on; none is missed.
        std::lock_guard lock(_mutex);
        if (_status.load(std::memory_order_relaxed) != Status::Pending) return false;
        if (!_abandoned) {
            if (!_first.Handle)
                _first = Continuation{handle, context};
            else
                _more.push_back(Continuation{handle, context});
            return true;
        }
    }
    // Abandoned: nothing can ever resume the frame. It waits here, on the calling thread.
    DestroyAbandoned(handle);
    // True keeps the caller from resuming a frame that no longer exists.
    return true;
}

// Marks before checking the status, so a call on a pending task also keeps its later failure from
// being queued as unobserved.
std::exception_ptr TaskStateBase::ObserveException() noexcept {
    MarkObserved();
    return IsFaulted() ? _error : nullptr;
}

bool TaskStateBase::TrySetException(std::exception_ptr error) {
    return TryComplete(Status::Faulted, [&] { _error = std::move(error); });
}

void TaskStateBase::Abandon() {
    Continuation first;
    std::vector<Continuation> more;
    {
        std::lock_guard lock(_mutex);
        if (_status.load(std::memory_order_relaxed) != Status::Pending || _abandoned) return;
        _abandoned = true;
        first = std::exchange(_first, {});
        more.swap(_more);
    }
    if (!first.Handle && more.empty()) return;
    // Spans all the waiters: three frames destroyed inline here add 3 to the frame count but make
    // one chain.
    AbandonScope scope;
    ReleaseAbandoned(first);
    for (auto& c : more) ReleaseAbandoned(c);
}

void TaskStateBase::Run(Continuation& first, std::vector<Continuation>& more) {
    if (first.Handle) Resume(first);
    for (auto& c : more) Resume(c);
}

} // namespace engine::detail
