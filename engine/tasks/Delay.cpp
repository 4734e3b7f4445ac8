/*
 * Turns a delay request into a due point, then lets the awaiting coroutine run on or hands it to
 * the main context's queues. The timed factories read the clock or frame number once, at the call;
 * await_ready compares that point with the present, so a timed wait awaited late does not suspend.
 * Otherwise await_suspend enqueues the handle, trying the lock-free CurrentMain first and the
 * shared pointer from other threads.
 */
#include "engine/tasks/Delay.h"

#include "engine/tasks/MainThreadContext.h"
#include "engine/tasks/detail/TaskState.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

#include <string>

namespace engine {
namespace {
std::int64_t MainFrame() {
    if (auto* main = MainThreadContext::CurrentMain()) return main->Frame();
    auto main = MainThreadContext::Main();
    if (!main) throw InvalidOperationException("No main-thread context is installed");
    return main->Frame();
}

void RequireMain() {
    if (!MainThreadContext::CurrentMain() && !MainThreadContext::Main())
        throw InvalidOperationException("No main-thread context is installed");
}

// Takes the wait by value, since the coroutine frame can outlive the converted object.
Task<> AwaitWait(Wait wait) { co_await wait; }
} // namespace

bool Wait::await_ready() const {
    switch (_kind) {
    case Kind::Now: return true;
    case Kind::RealTime: return Clock::NowNanoseconds() >= _due;
    case Kind::Frame: return MainFrame() >= _due;
    case Kind::ScaledTime: return Time::ScaledTime() >= _dueScaled;
    case Kind::FixedStep: return false;
    }
    return true;
}

void Wait::await_suspend(std::coroutine_handle<> handle) const {
    if (auto* main = MainThreadContext::CurrentMain()) {
        main->Enqueue(*this, handle);
    } else if (auto shared = MainThreadContext::Main()) {
        shared->Enqueue(*this, handle);
    } else {
        detail::DestroyAbandoned(handle); // no main loop left to end the wait
    }
}

Wait::operator Task<>() const {
    if (await_ready()) return Task<>::Completed();
    return AwaitWait(*this);
}

Wait Delay(int milliseconds) {
    if (milliseconds < 0) throw ArgumentOutOfRangeException("milliseconds", std::to_string(milliseconds));
    if (milliseconds == 0) return Wait(Wait::Kind::Now, std::int64_t{0});
    RequireMain();
    // Widened before multiplying, as an int product would overflow from 2148 ms; 250 ms adds
    // 250,000,000 ns.
    return Wait(Wait::Kind::RealTime, Clock::NowNanoseconds() + static_cast<std::int64_t>(milliseconds) * 1'000'000);
}

Wait NextFrame() { return DelayFrames(1); }

Wait DelayFrames(int frames) {
    if (frames <= 0) return Wait(Wait::Kind::Now, std::int64_t{0});
    return Wait(Wait::Kind::Frame, MainFrame() + frames);
}

Wait DelayScaled(float seconds) {
    // The negated test makes NaN complete at once too.
    if (!(seconds > 0.f)) return Wait(Wait::Kind::Now, std::int64_t{0});
    RequireMain();
    return Wait(Wait::Kind::ScaledTime, Time::ScaledTime() + seconds);
}

Wait NextFixedStep() {
    RequireMain();
    return Wait(Wait::Kind::FixedStep, std::int64_t{0});
}

} // namespace engine
