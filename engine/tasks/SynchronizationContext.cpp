/*
 * Keeps one shared context per thread, null until SetCurrent is called there, and supplies the
 * default PostDestroy, which wraps the frame's destruction in a posted function.
 */
#include "engine/tasks/SynchronizationContext.h"

#include "engine/tasks/detail/TaskState.h"

namespace engine {
namespace {
thread_local std::shared_ptr<SynchronizationContext> t_current;
}

const std::shared_ptr<SynchronizationContext>& SynchronizationContext::Current() { return t_current; }

void SynchronizationContext::PostDestroy(std::coroutine_handle<> frame) {
    Post([frame] { detail::DestroyAbandoned(frame); });
}

void SynchronizationContext::SetCurrent(std::shared_ptr<SynchronizationContext> context) { t_current = std::move(context); }

} // namespace engine
