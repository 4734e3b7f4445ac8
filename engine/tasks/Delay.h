#pragma once
// Waits on the main loop. Real-time waits follow Clock::Current() and run at time scale 0;
// scaled waits follow Time::ScaledTime(); frame waits count the main context's frames; fixed-step
// waits end at the end of the main loop's next fixed step. All need the main thread's context to
// be installed.
//
// Each returns a Wait: a due point fixed at the call. Awaiting it registers the coroutine in one
// of the main context's reserved queues, so once those are warm a wait allocates nothing. A Wait
// may be awaited more than once, and converts to a Task<> (one coroutine frame) where a task is
// needed (stored, or joined with WhenAll).
#include "engine/tasks/Task.h"

#include <coroutine>
#include <cstdint>

namespace engine {

class [[nodiscard]] Wait {
public:
    enum class Kind : std::uint8_t { Now, RealTime, Frame, ScaledTime, FixedStep };

    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}

    operator Task<>() const; // NOLINT: a wait is usable wherever a task is

private:
    friend Wait Delay(int);
    friend Wait NextFrame();
    friend Wait DelayFrames(int);
    friend Wait DelayScaled(float);
    friend Wait NextFixedStep();
    friend class MainThreadContext;

    Wait(Kind kind, std::int64_t due) noexcept : _kind(kind), _due(due) {}
    Wait(Kind kind, float dueScaled) noexcept : _kind(kind), _dueScaled(dueScaled) {}

    Kind _kind;
    std::int64_t _due = 0;  // nanoseconds on Clock::Current(), or a frame number
    float _dueScaled = 0.f; // scaled seconds
};

// Completes after `milliseconds` of real time; 0 completes at once; negative fails at the call.
Wait Delay(int milliseconds);
// Completes at the next frame's drain.
Wait NextFrame();
// Completes after `frames` frames; 0 or less completes at once.
Wait DelayFrames(int frames);
// Completes when scaled time has advanced by `seconds`; 0 or less completes at once.
Wait DelayScaled(float seconds);
// Completes at the end of the first fixed step to end after it is awaited, inside that step
// (Time::InFixedTimeStep() is true there); a coroutine resumed there that awaits it again goes on
// at the end of the step after.
Wait NextFixedStep();

} // namespace engine
