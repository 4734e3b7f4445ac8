#pragma once
// For tests: a manual clock, a fresh main-thread context and reset frame time while it lives;
// on destruction it releases every pending wait and reports the remaining unobserved failures.
#include "engine/tasks/MainThreadContext.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

#include <memory>

namespace engine::testing {

class TaskTestContext {
public:
    TaskTestContext() : Clock(std::make_shared<ManualClock>()) {
        engine::Clock::Set(Clock);
        Time::Reset();
        Context = MainThreadContext::Install();
    }
    ~TaskTestContext() {
        Context->Shutdown();
        TaskScheduler::ReportUnobserved();
        SynchronizationContext::SetCurrent(nullptr);
        engine::Clock::Set(nullptr);
        Time::Reset();
    }
    TaskTestContext(const TaskTestContext&) = delete;
    TaskTestContext& operator=(const TaskTestContext&) = delete;

    // Advances real (and, at scale 1, scaled) time and runs one frame of the context.
    void Frame(double milliseconds = 0) {
        Clock->AdvanceMilliseconds(milliseconds);
        auto& t = Time::Internal();
        float dt = static_cast<float>(milliseconds / 1000.0);
        t.UnscaledTime += dt;
        t.Time += dt * t.TimeScale;
        ++t.FrameCount;
        Context->RunFrame();
    }

    std::shared_ptr<ManualClock> Clock;
    std::shared_ptr<MainThreadContext> Context;
};

} // namespace engine::testing
