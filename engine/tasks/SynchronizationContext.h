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
    // Queues the destruction of a frame that waited here and can never resume (what it awaited lost
    // every completer), so its locals are released on the context they belong to. The default posts
    // a function; a context that drops work it cannot run must destroy the frame instead.
    virtual void PostDestroy(std::coroutine_handle<> frame);

    static const std::shared_ptr<SynchronizationContext>& Current();
    static void SetCurrent(std::shared_ptr<SynchronizationContext> context);
};

} // namespace engine
