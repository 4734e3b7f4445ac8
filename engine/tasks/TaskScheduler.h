#pragma once
// Reports task failures that nobody observed. A faulted task whose failure was never awaited or
// read is queued when its last handle goes; ReportUnobserved (called by the main loop each frame
// and at shutdown, or from any thread) hands each queued failure once to every handler.
#include "engine/base/Exceptions.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One or more failures of a task, as the unobserved-failure notification carries them.
class AggregateException : public Exception {
public:
    explicit AggregateException(std::vector<std::exception_ptr> inner);
    const std::vector<std::exception_ptr>& InnerExceptions() const noexcept { return _inner; }

private:
    std::vector<std::exception_ptr> _inner;
};

struct UnobservedTaskExceptionEventArgs {
    std::shared_ptr<AggregateException> Exception;
    bool Observed = false;
    void SetObserved() { Observed = true; }
};

class TaskScheduler {
public:
    using Handler = std::function<void(const void* sender, UnobservedTaskExceptionEventArgs& args)>;
    using Token = std::uint64_t;

    static Token AddUnobservedTaskExceptionHandler(Handler handler);
    static bool RemoveUnobservedTaskExceptionHandler(Token token);

    // Delivers every queued failure once, in the order queued; a handler's own exception is
    // written to stderr and never ends the application. Returns how many were delivered.
    static std::size_t ReportUnobserved();
    static std::size_t PendingUnobserved();

    // Called by a task's state when it is released faulted and unobserved.
    static void EnqueueUnobserved(std::exception_ptr error);

    // Chains of waiting frames released because what they waited on lost every completer.
    static std::uint64_t AbandonedChains();
    static void CountAbandonedChain() noexcept;
};

} // namespace engine
