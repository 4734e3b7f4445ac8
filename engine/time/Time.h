#pragma once
// Frame time as the game reads it. The main loop (engine::Player) is the only writer; everything
// else reads. Gameplay maths is in float, as the game specifies.
#include <cstdint>

namespace engine {

struct TimeState {
    float Time = 0.f;
    float UnscaledTime = 0.f;
    float DeltaTime = 0.f;
    float UnscaledDeltaTime = 0.f;
    float FixedDeltaTime = 0.02f;
    float FixedTime = 0.f;
    float TimeScale = 1.f;
    std::int64_t FrameCount = 0;
    bool InFixedStep = false;
};

class Time {
public:
    static float ScaledTime() { return s.Time; }                 // scaled seconds since start
    static float UnscaledTime() { return s.UnscaledTime; }       // real seconds since start
    // Inside a fixed step this is the fixed step, as the game expects.
    static float DeltaTime() { return s.InFixedStep ? s.FixedDeltaTime : s.DeltaTime; }
    static float UnscaledDeltaTime() { return s.UnscaledDeltaTime; }
    static float FixedDeltaTime() { return s.FixedDeltaTime; }
    static float FixedTime() { return s.FixedTime; }
    static float TimeScale() { return s.TimeScale; }
    static std::int64_t FrameCount() { return s.FrameCount; }
    static bool InFixedTimeStep() { return s.InFixedStep; }

    // Negative scales are refused; 0 stops scaled time and fixed steps.
    static void SetTimeScale(float scale) { s.TimeScale = scale > 0.f ? scale : 0.f; }
    static void SetFixedDeltaTime(float step) { s.FixedDeltaTime = step > 0.f ? step : 0.02f; }

    // The main loop's state; only engine::Player and test fixtures touch it.
    using State = TimeState;
    static State& Internal() { return s; }
    static void Reset() { s = State{}; }

private:
    static inline State s{};
};

} // namespace engine
