#include "app/window/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

using Tumblewick::App::Window::FramePacer;
using namespace std::chrono_literals;

// Frames start on the step's schedule unless a stall makes them run back to back; only those
// catch-up frames go undrawn, whatever the drawing of the others costs.
TEST(FramePacer, DrawsEveryFrameOnTheStepsScheduleAndSkipsOnlyCatchUpFrames) {
    const FramePacer::Clock::time_point t0{};
    struct Case {
        const char* Name;
        std::vector<std::chrono::microseconds> Starts; // from t0
        std::vector<bool> Drawn;
    };
    const Case cases[] = {
        {"every 20 ms", {0ms, 20ms, 40ms, 60ms, 80ms}, {true, true, true, true, true}},
        {"late by a few ms, still drawn", {0ms, 23ms, 40ms, 61ms}, {true, true, true, true}},
        // A 60 ms stall after the second frame: the next ones run at once until back on time.
        {"catching up after a stall", {0ms, 20ms, 100ms, 100100us, 100200us, 120ms, 140ms}, {true, true, true, false, false, true, true}},
        {"at most one draw per 16.5 ms", {0ms, 10ms, 16ms, 17ms, 30ms, 34ms}, {true, false, false, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FramePacer pacer(16'500us);
        std::vector<bool> drawn;
        for (const auto start : c.Starts) {
            const bool due = pacer.DrawDue(t0 + start);
            if (due) pacer.Drawn(t0 + start);
            drawn.push_back(due);
        }
        EXPECT_EQ(drawn, c.Drawn);
        EXPECT_EQ(pacer.FramesDrawn(), std::count(c.Drawn.begin(), c.Drawn.end(), true));
    }
}
