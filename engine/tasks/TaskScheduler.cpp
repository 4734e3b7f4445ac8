/*
 * Keeps one process-wide queue of unobserved task failures and the handlers that are told of them.
 * Failures are queued from whichever thread releases the faulted task. ReportUnobserved takes the
 * whole queue and a copy of the handler list under one mutex, then calls the handlers with the
 * mutex released. The token and abandoned-chain counters are atomics that need no lock.
 */
#include "engine/tasks/TaskScheduler.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::string AggregateMessage(const std::vector<std::exception_ptr>& inner) {
    std::string message = "One or more errors occurred.";
    for (const auto& e : inner) message += " (" + DescribeException(e) + ")";
    return message;
}

struct State {
    std::mutex Mutex;
    std::vector<std::exception_ptr> Queue;
    // Whether Queue has entries, read without the lock by the report of every frame: an entry
    // queued by another thread just as it reads is reported the frame after.
    std::atomic<bool> Queued{false};
    std::vector<std::pair<TaskScheduler::Token, std::shared_ptr<TaskScheduler::Handler>>> Handlers;
    std::atomic<TaskScheduler::Token> Next{1};
    std::atomic<std::uint64_t> AbandonedChains{0};
};

State& S() {
    static State* state = new State(); // outlives every static task state released at exit
    return *state;
}

} // namespace

// The base is built before _inner, so the message is composed while inner still holds its entries;
// the move comes after.
AggregateException::AggregateException(std::vector<std::exception_ptr> inner)
    : Exception(AggregateMessage(inner)), _inner(std::move(inner)) {}

TaskScheduler::Token TaskScheduler::AddUnobservedTaskExceptionHandler(Handler handler) {
    auto& s = S();
    Token token = s.Next.fetch_add(1);
    std::lock_guard lock(s.Mutex);
    s.Handlers.emplace_back(token, std::make_shared<Handler>(std::move(handler)));
    return token;
}

bool TaskScheduler::RemoveUnobservedTaskExceptionHandler(Token token) {
    auto& s = S();
    std::lock_guard lock(s.Mutex);
    return std::erase_if(s.Handlers, [token](const auto& h) { return h.first == token; }) > 0;
}

void TaskScheduler::EnqueueUnobserved(std::exception_ptr error) {
    auto& s = S();
    std::lock_guard lock(s.Mutex);
    s.Queue.push_back(std::move(error));
    // Set under the lock, as is the reset in ReportUnobserved, so the flag cannot stay false while
    // the queue holds entries.
    s.Queued.store(true, std::memory_order_release);
}

std::uint64_t TaskScheduler::AbandonedChains() { return S().AbandonedChains.load(std::memory_order_relaxed); }

void TaskScheduler::CountAbandonedChain() noexcept { S().AbandonedChains.fetch_add(1, std::memory_order_relaxed); }

std::size_t TaskScheduler::PendingUnobserved() {
    auto& s = S();
    std::lock_guard lock(s.Mutex);
    return s.Queue.size();
}

std::size_t TaskScheduler::ReportUnobserved() {
    auto& s = S();
    std::vector<std::exception_ptr> queue;
    std::vector<std::shared_ptr<Handler>> handlers;
    if (!s.Queued.load(std::memory_order_acquire)) return 0;
    {
        std::lock_guard lock(s.Mutex);
        if (s.Queue.empty()) return 0;
        queue.swap(s.Queue);
        s.Queued.store(false, std::memory_order_relaxed);
        // The shared pointers keep a handler alive if it is removed during the report, so this
        // report may still call it.
        for (const auto& h : s.Handlers) handlers.push_back(h.second);
    }
    // Runs unlocked, so a handler may add or remove handlers or cause another failure to be queued
    // without deadlocking; that failure waits for a later report. With no handlers the queue is
    // still emptied and counted.
    for (auto& error : queue) {
        UnobservedTaskExceptionEventArgs args{std::make_shared<AggregateException>(std::vector{error})};
        for (const auto& handler : handlers) {
            try {
                (*handler)(nullptr, args);
            } catch (...) {
                std::fputs(("[unobserved-failure handler failed] " + DescribeException(std::current_exception()) + "\n").c_str(), stderr);
            }
        }
    }
    return queue.size();
}

} // namespace engine
