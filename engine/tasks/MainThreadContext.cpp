/*
 * Collects work and waiting coroutines from any thread under one mutex and runs them on the thread
 * that calls RunFrame and RunFixedStep. A frame advances its number, drains posted work, then
 * moves due waiters into a local vector and resumes them after the mutex is released, because
 * resumed code may post or wait again. Spare vectors rotate with the queues so that their storage
 * is reused. ReleaseAll, used by Shutdown and the destructor, sets _shutDown and empties the
 * queues under the same lock, so later arrivals are no longer queued.
 */
#include "engine/tasks/MainThreadContext.h"

#include "engine/log/Log.h"
#include "engine/tasks/detail/TaskState.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {
namespace {
std::mutex g_mainMutex;
std::shared_ptr<MainThreadContext> g_main;
// The same context as a plain pointer, for the calling-thread test in CurrentMain.
std::atomic<MainThreadContext*> g_mainRaw{nullptr};

// Room for this many waiters in each queue before the first frame grows one.
constexpr std::size_t ReservedWaiters = 256;
} // namespace

template <class Key>
void MainThreadContext::WaitQueue<Key>::Push(Key due, Waiter waiter) {
    // A due point equal to the last one still takes this cheap path. With 5, 7, 9 queued, another
    // 7 goes between 7 and 9.
    if (_items.empty() || !(due < _items.back().Due)) {
        _items.push_back(Entry{due, std::move(waiter)});
        return;
    }
    // After every entry due at or before it, so equal ones keep their registration order.
    auto at = std::upper_bound(_items.begin(), _items.end(), due, [](Key d, const Entry& e) { return d < e.Due; });
    _items.insert(at, Entry{due, std::move(waiter)});
}

template <class Key>
void MainThreadContext::WaitQueue<Key>::TakeDue(Key now, std::vector<Waiter>& out) {
    auto end = _items.begin();
    // With keys 3, 5 and 8 at now 5, the first two waiters move out and 8 stays. The emptied
    // prefix is erased once, after the loop.
    while (end != _items.end() && !(now < end->Due)) {
        out.push_back(std::move(end->Item));
        ++end;
    }
    _items.erase(_items.begin(), end);
}

template <class Key>
void MainThreadContext::WaitQueue<Key>::TakeAll(std::vector<Waiter>& out) {
    for (auto& entry : _items) out.push_back(std::move(entry.Item));
    _items.clear();
}

MainThreadContext::MainThreadContext() {
    _posted.reserve(ReservedWaiters);
    _postedSpare.reserve(ReservedWaiters);
    _dueSpare.reserve(ReservedWaiters);
    _timers.Reserve(ReservedWaiters);
    _frameWaits.Reserve(ReservedWaiters);
    _scaledWaits.Reserve(ReservedWaiters);
    _fixedWaits.reserve(ReservedWaiters);
}

std::shared_ptr<MainThreadContext> MainThreadContext::Install() {
    // The constructor is private, so make_shared could not call it.
    std::shared_ptr<MainThreadContext> context(new MainThreadContext());
    SynchronizationContext::SetCurrent(context);
    std::lock_guard lock(g_mainMutex);
    g_main = context;
    g_mainRaw.store(context.get(), std::memory_order_release);
    return context;
}

std::shared_ptr<MainThreadContext> MainThreadContext::Main() {
    std::lock_guard lock(g_mainMutex);
    return g_main;
}

MainThreadContext* MainThreadContext::CurrentMain() noexcept {
    // The calling thread's current context holds a reference, so a match is alive for the call.
    MainThreadContext* main = g_mainRaw.load(std::memory_order_acquire);
    return main && SynchronizationContext::Current().get() == main ? main : nullptr;
}

MainThreadContext::~MainThreadContext() {
    MainThreadContext* self = this;
    // Clears the raw pointer only if it still names this context, so a later Install is not
    // undone. The exchange overwrites its expected value on failure, hence the local copy of this.
    g_mainRaw.compare_exchange_strong(self, nullptr);
    ReleaseAll();
}

void MainThreadContext::Release(Work& work) {
    if (auto* resume = std::get_if<Resume>(&work)) {
        // Nulling the handle first means a second Release of the same item does nothing.
        if (auto h = std::exchange(resume->Handle, nullptr)) detail::DestroyAbandoned(h);
    } else if (auto* destroy = std::get_if<Destroy>(&work)) {
        if (auto h = std::exchange(destroy->Handle, nullptr)) detail::DestroyAbandoned(h);
    }
}

void MainThreadContext::Execute(Work& work) {
    if (auto* resume = std::get_if<Resume>(&work)) {
        std::exchange(resume->Handle, nullptr).resume();
    } else if (auto* destroy = std::get_if<Destroy>(&work)) {
        detail::DestroyAbandoned(std::exchange(destroy->Handle, nullptr));
    } else {
        std::get<std::function<void()>>(work)();
    }
}

void MainThreadContext::Post(std::coroutine_handle<> continuation) {
    {
        std::lock_guard lock(_mutex);
        if (!_shutDown) {
            _posted.emplace_back(Resume{continuation});
            _hasPosted.store(true, std::memory_order_release);
            return;
        }
    }
    continuation.destroy();
}

void MainThreadContext::Post(std::function<void()> work) {
    std::lock_guard lock(_mutex);
    if (_shutDown) return;
    _posted.emplace_back(std::move(work));
    _hasPosted.store(true, std::memory_order_release);
}

void MainThreadContext::PostDestroy(std::coroutine_handle<> frame) {
    {
        std::lock_guard lock(_mutex);
        if (!_shutDown) {
            _posted.emplace_back(Destroy{frame});
            _hasPosted.store(true, std::memory_order_release);
            return;
        }
    }
    // Runs after the lock is gone: destroying the frame runs its locals' destructors, which may
    // post here again, and _mutex is not recursive.
    detail::DestroyAbandoned(frame);
}

void MainThreadContext::RunPosted() {
    if (!_hasPosted.load(std::memory_order_acquire)) return;
    std::vector<Work> batch = std::move(_postedSpare); // empty; its storage is kept
    {
        std::lock_guard lock(_mutex);
        // Swap and flag reset share one lock, so a concurrent Post lands either in this batch or
        // in the new _posted with the flag raised again.
        batch.swap(_posted);
        _hasPosted.store(false, std::memory_order_relaxed);
    }
    for (auto& work : batch) {
        // Caught per item, so one failure does not keep the rest of the batch from running.
        try {
            Execute(work);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    batch.clear();
    _postedSpare = std::move(batch);
}

void MainThreadContext::ResumeAll(std::vector<Waiter>& waiters) {
    for (auto& waiter : waiters) {
        try {
            auto handle = std::exchange(waiter.Handle, nullptr);
            // A waiter from another context is posted there instead of resumed here, so its code
            // continues where it awaited.
            if (!waiter.Context || waiter.Context == SynchronizationContext::Current())
                handle.resume();
            else
                waiter.Context->Post(handle);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    waiters.clear();
}

void MainThreadContext::RunFrame() {
    // Advanced before anything runs: a NextFrame made at frame 10 is due at 11 and resumes in the
    // RunFrame that makes it 11. One made by work posted into that frame is due at 12.
    _frame.fetch_add(1, std::memory_order_acq_rel);
    RunPosted();
    // Read after RunPosted, so a timer registered by the posted work counts in this frame. The
    // clock is read once, giving all timers the same now.
    const bool timers = _hasTimers.load(std::memory_order_acquire);
    const std::int64_t now = timers ? Clock::NowNanoseconds() : 0;
    std::vector<Waiter> due = std::move(_dueSpare);
    {
        std::lock_guard lock(_mutex);
        if (timers) {
            _timers.TakeDue(now, due);
            // Later timers may remain, so the flag follows the queue's size instead of being
            // cleared outright.
            _hasTimers.store(_timers.Size() > 0, std::memory_order_relaxed);
        }
        _frameWaits.TakeDue(Frame(), due);
        _scaledWaits.TakeDue(Time::ScaledTime(), due);
    }
    ResumeAll(due);
    _dueSpare = std::move(due);
}

void MainThreadContext::RunFixedStep() {
    if (!_hasFixedWaits.load(std::memory_order_acquire)) return;
    std::vector<Waiter> due = std::move(_dueSpare);
    {
        std::lock_guard lock(_mutex);
        // The empty spare becomes the new _fixedWaits, so a coroutine that awaits NextFixedStep
        // again while being resumed is not picked up by this loop.
        due.swap(_fixedWaits); // waits registered from here on are for the next step
        _hasFixedWaits.store(false, std::memory_order_relaxed);
    }
    ResumeAll(due);
    _dueSpare = std::move(due);
}

void MainThreadContext::Enqueue(const Wait& wait, std::coroutine_handle<> handle) {
    const auto& current = SynchronizationContext::Current();
    // Null stands for this context, which also keeps the context from holding a shared reference
    // to itself through its own queue.
    Waiter waiter{handle, current && current.get() != this ? current : nullptr};
    {
        std::lock_guard lock(_mutex);
        if (!_shutDown) {
            switch (wait._kind) {
            case Wait::Kind::RealTime:
                _timers.Push(wait._due, std::move(waiter));
                // Raised after the push and under the lock; without it RunFrame would skip the
                // timer queue. Frame and scaled waits need no flag because each frame checks their
                // queues.
                _hasTimers.store(true, std::memory_order_release);
                return;
            case Wait::Kind::Frame: _frameWaits.Push(wait._due, std::move(waiter)); return;
            case Wait::Kind::ScaledTime: _scaledWaits.Push(wait._dueScaled, std::move(waiter)); return;
            case Wait::Kind::FixedStep:
                _fixedWaits.push_back(std::move(waiter));
                _hasFixedWaits.store(true, std::memory_order_release);
                return;
            case Wait::Kind::Now: break;
            }
        }
    }
    // Reached for a Now wait or after shutdown. A Now wait resumes even then, outside the lock,
    // since the coroutine may enqueue another wait before resume returns.
    if (wait._kind == Wait::Kind::Now)
        handle.resume();
    else
        detail::DestroyAbandoned(handle); // shut down: nothing will ever resume it
}

void MainThreadContext::ReleaseAll() {
    std::vector<Work> posted;
    std::vector<Waiter> waiters;
    {
        std::lock_guard lock(_mutex);
        // Set in the same critical section that empties the queues, so nothing can slip in
        // between. The items are released from local vectors after unlocking, as their destructors
        // may call back into Post. A second call finds the queues empty, which lets the destructor
        // follow Shutdown.
        _shutDown = true;
        posted.swap(_posted);
        _timers.TakeAll(waiters);
        _frameWaits.TakeAll(waiters);
        _scaledWaits.TakeAll(waiters);
        for (auto& w : _fixedWaits) waiters.push_back(std::move(w));
        _fixedWaits.clear();
        _hasPosted.store(false, std::memory_order_relaxed);
        _hasTimers.store(false, std::memory_order_relaxed);
        _hasFixedWaits.store(false, std::memory_order_relaxed);
    }
    // Deliberate teardown: counted with its frames, not reported as an abandoned chain.
    detail::AbandonScope scope(false);
    for (auto& work : posted) Release(work);
    for (auto& waiter : waiters) {
        detail::Continuation c{std::exchange(waiter.Handle, nullptr), std::move(waiter.Context)};
        detail::ReleaseAbandoned(c);
    }
}

void MainThreadContext::Shutdown() { ReleaseAll(); }

bool MainThreadContext::IsShutDown() const {
    std::lock_guard lock(_mutex);
    return _shutDown;
}

// Counts the five queues under one lock; items already taken into a running batch are not
// included.
std::size_t MainThreadContext::PendingWork() const {
    std::lock_guard lock(_mutex);
    return _posted.size() + _timers.Size() + _frameWaits.Size() + _scaledWaits.Size() + _fixedWaits.size();
}

} // namespace engine
