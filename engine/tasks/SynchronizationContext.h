#pragma once
// Where awaited work resumes. Each thread has a current context (none by default); the main
// thread's is the MainThreadContext, drained once per frame by the main loop.
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class SynchronizationContext {
public:
    virtual ~SynchronizationContext() = default;
    // Queues work to run on this context. Safe from any thread.
    virtual void Post(std::coroutine_handle<> continuation) = 0;
    virtual void Post(std::function<void()> work) = 0;

    static const std::shared_ptr<SynchronizationContext>& Current();
    static void SetCurrent(std::shared_ptr<SynchronizationContext> context);
};

} // namespace engine
