#pragma once
// Waits on the main loop. Real-time waits follow Clock::Current() and run at time scale 0;
// scaled waits follow Time::ScaledTime(). All need the main thread's context to be installed.
#include "engine/tasks/Task.h"

namespace engine {

// Completes after `milliseconds` of real time; 0 completes at once; negative fails at the call.
Task<> Delay(int milliseconds);
// Completes at the next frame's drain.
Task<> NextFrame();
// Completes after `frames` frames; 0 or less completes at once.
Task<> DelayFrames(int frames);
// Completes when scaled time has advanced by `seconds`; 0 or less completes at once.
Task<> DelayScaled(float seconds);

} // namespace engine
