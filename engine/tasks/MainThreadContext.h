#pragma once
// The main thread's context: work posted from any thread, real-time timers, frame waits,
// scaled-time waits and fixed-step waits. RunFrame, which the main loop calls once per frame, runs
// all but the last; RunFixedStep, called at the end of each fixed step, runs those.
//
// Waiting coroutines go into queues whose storage is kept from frame to frame (and reserved up
// front), so once warm neither posting a resumption nor registering a wait allocates. Timed
// queues are vectors sorted by due point, then by registration, so waits due together resume in
// the order they were made. A wait due no earlier than the last one (every NextFrame) is appended,
// and the due ones are a prefix taken in one move. (A binary heap cost a log-depth sift per wait
// and per resumption; a multimap, a node per wait.)
#include "engine/tasks/Delay.h"
#include "engine/tasks/SynchronizationContext.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <atomic>
#include <memory>
#include <mutex>
#include <variant>
#include <vector>

namespace engine {

class MainThreadContext final : public SynchronizationContext {
public:
    // Creates a context, makes it the calling thread's current one and the process's main one.
    static std::shared_ptr<MainThreadContext> Install();
    // The process's main context (null before Install).
    static std::shared_ptr<MainThreadContext> Main();
    // The main context when it is the calling thread's current one, else null; no lock taken.
    static MainThreadContext* CurrentMain() noexcept;
    ~MainThreadContext() override;

    void Post(std::coroutine_handle<> continuation) override;
    void Post(std::function<void()> work) override;
    void PostDestroy(std::coroutine_handle<> frame) override;

    // One frame: the work posted before this call (work posted meanwhile waits for the next
    // frame), then real-time timers due on Clock::Current(), frame waits, scaled-time waits.
    void RunFrame();
    // Only the posted work, as RunFrame does it.
    void RunPosted();
    // The fixed-step waits registered before this call.
    void RunFixedStep();
    // Releases every queued item and waiter without running it; later posts are released at once.
    void Shutdown();
    bool IsShutDown() const;
    std::int64_t Frame() const noexcept { return _frame.load(std::memory_order_acquire); }
    std::size_t PendingWork() const;

    // Registers a coroutine awaiting `wait`; from any thread.
    void Enqueue(const Wait& wait, std::coroutine_handle<> handle);

private:
    MainThreadContext();

    struct Resume {
        std::coroutine_handle<> Handle;
    };
    struct Destroy {
        std::coroutine_handle<> Handle;
    };
    using Work = std::variant<Resume, Destroy, std::function<void()>>;
    static void Release(Work& work);
    static void Execute(Work& work);

    // A coroutine waiting in one of the queues, with the context to resume it on (null: here).
    struct Waiter {
        std::coroutine_handle<> Handle;
        std::shared_ptr<SynchronizationContext> Context;
    };
    template <class Key>
    class WaitQueue {
    public:
        void Reserve(std::size_t n) { _items.reserve(n); }
        void Push(Key due, Waiter waiter);
        // Moves the waiters due at `now` (key at most now) to `out`, in due order.
        void TakeDue(Key now, std::vector<Waiter>& out);
        void TakeAll(std::vector<Waiter>& out);
        std::size_t Size() const noexcept { return _items.size(); }

    private:
        struct Entry {
            Key Due;
            Waiter Item;
        };
        std::vector<Entry> _items; // sorted by Due; equal ones in registration order
    };

    // Resumes each waiter on its context, logging what escapes; leaves `waiters` empty.
    static void ResumeAll(std::vector<Waiter>& waiters);
    void ReleaseAll();

    mutable std::mutex _mutex;
    std::vector<Work> _posted;
    std::vector<Work> _postedSpare;  // main thread only: the drained batch's storage
    std::vector<Waiter> _dueSpare;   // main thread only: the resolved waiters' storage
    WaitQueue<std::int64_t> _timers;
    WaitQueue<std::int64_t> _frameWaits;
    WaitQueue<float> _scaledWaits;
    std::vector<Waiter> _fixedWaits;
    std::atomic<std::int64_t> _frame{0};
    // Whether _posted, _timers and _fixedWaits have entries, written under _mutex and read by the
    // frame without it, so that a frame with nothing there takes no lock and reads no clock. What
    // another thread adds just as the frame reads them is taken the frame after, as it would be a
    // moment later.
    std::atomic<bool> _hasPosted{false};
    std::atomic<bool> _hasTimers{false};
    std::atomic<bool> _hasFixedWaits{false};
    bool _shutDown = false;
};

} // namespace engine
