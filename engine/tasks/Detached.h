#pragma once
// engine::Detached: the return type of fire-and-forget coroutines (button handlers, start
// routines). It starts eagerly and frees itself; a failure goes to the engine log as an exception,
// on the context the coroutine started on.
#include "engine/log/Log.h"
#include "engine/tasks/SynchronizationContext.h"

#include <coroutine>
#include <exception>
#include <memory>

namespace engine {

struct Detached {
    struct promise_type {
        std::shared_ptr<SynchronizationContext> Context = SynchronizationContext::Current();

        Detached get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept {
            auto error = std::current_exception();
            if (Context && Context != SynchronizationContext::Current())
                Context->Post([error] { Log::Exception(error); });
            else
                Log::Exception(error);
        }
    };
};

} // namespace engine
