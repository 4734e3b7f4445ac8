#pragma once
// The main thread's context: work posted from any thread, real-time timers, frame waits and
// scaled-time waits, all run by RunFrame, which the main loop calls once per frame.
#include "engine/tasks/SynchronizationContext.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"

#include <cstdint>
#include <deque>
#include <map>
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
    ~MainThreadContext() override;

    void Post(std::coroutine_handle<> continuation) override;
    void Post(std::function<void()> work) override;

    // One frame: the work posted before this call (work posted meanwhile waits for the next
    // frame), then real-time timers due on Clock::Current(), frame waits, scaled-time waits.
    void RunFrame();
    // Only the posted work, as RunFrame does it.
    void RunPosted();
    // Releases every queued item and waiter without running it; later posts are released at once.
    void Shutdown();
    bool IsShutDown() const;
    std::int64_t Frame() const;
    std::size_t PendingWork() const;

    Task<> DelayUntil(std::int64_t dueNanoseconds);
    Task<> DelayFrames(int frames);
    Task<> DelayUntilScaled(float scaledTime);

private:
    MainThreadContext() = default;
    using Work = std::variant<std::coroutine_handle<>, std::function<void()>>;
    static void Release(Work& work);
    static void Execute(Work& work);

    mutable std::mutex _mutex;
    std::vector<Work> _posted;
    std::multimap<std::int64_t, TaskCompletionSource<>> _timers;
    std::multimap<std::int64_t, TaskCompletionSource<>> _frameWaits;
    std::multimap<float, TaskCompletionSource<>> _scaledWaits;
    std::int64_t _frame = 0;
    bool _shutDown = false;
};

} // namespace engine
