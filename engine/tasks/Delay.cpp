#include "engine/tasks/Delay.h"

#include "engine/tasks/MainThreadContext.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

#include <string>

namespace engine {
namespace {
std::shared_ptr<MainThreadContext> RequireMain() {
    auto main = MainThreadContext::Main();
    if (!main) throw InvalidOperationException("No main-thread context is installed");
    return main;
}
} // namespace

Task<> Delay(int milliseconds) {
    if (milliseconds < 0) throw ArgumentOutOfRangeException("milliseconds", std::to_string(milliseconds));
    if (milliseconds == 0) return Task<>::Completed();
    return RequireMain()->DelayUntil(Clock::NowNanoseconds() + static_cast<std::int64_t>(milliseconds) * 1'000'000);
}

Task<> NextFrame() { return DelayFrames(1); }

Task<> DelayFrames(int frames) {
    if (frames <= 0) return Task<>::Completed();
    return RequireMain()->DelayFrames(frames);
}

Task<> DelayScaled(float seconds) {
    if (!(seconds > 0.f)) return Task<>::Completed();
    return RequireMain()->DelayUntilScaled(Time::ScaledTime() + seconds);
}

} // namespace engine
