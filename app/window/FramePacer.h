#pragma once
// Which of the window's frames are drawn: at most one per MinimumInterval, measured from the start
// of the frame last drawn to the start of this one. Measuring from frame starts keeps the draw's
// own cost out of the interval: with the authored 0.02 s step every frame is drawn however long the
// draw takes (up to the step), and only frames run back to back to catch up after a stall are left
// undrawn. It also counts the frames drawn, for the window's closing line.
#include <chrono>
#include <cstdint>

namespace Tumblewick::App::Window {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::duration minimumInterval) : _minimumInterval(minimumInterval) {}

    // Whether a frame starting at `start` is drawn (the first frame always is).
    bool DrawDue(Clock::time_point start) const { return _framesDrawn == 0 || start - _lastDrawnStart >= _minimumInterval; }
    // The frame that started at `start` was drawn.
    void Drawn(Clock::time_point start) {
        _lastDrawnStart = start;
        ++_framesDrawn;
    }
    std::int64_t FramesDrawn() const { return _framesDrawn; }

private:
    Clock::duration _minimumInterval;
    Clock::time_point _lastDrawnStart{};
    std::int64_t _framesDrawn = 0;
};

} // namespace Tumblewick::App::Window
