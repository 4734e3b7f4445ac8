/*
 * Adds up the time between Start and Stop over several runs, so a stopped watch resumes where it
 * left off. It has no lock, so one thread at a time may use it.
 */
#pragma once
#include "engine/time/Clock.h"

#include <cstdint>
#include <memory>

namespace engine {

// Measures elapsed real time on a clock (the process clock unless given one).
class Stopwatch {
public:
    explicit Stopwatch(std::shared_ptr<IClock> clock = nullptr) : _clock(clock ? std::move(clock) : Clock::Current()) {}
    static Stopwatch StartNew(std::shared_ptr<IClock> clock = nullptr) {
        Stopwatch s(std::move(clock));
        s.Start();
        return s;
    }

    void Start() {
        // A second Start must not move _startedAt, or the time already run would be lost.
        if (_running) return;
        _startedAt = _clock->NowNanoseconds();
        _running = true;
    }
    void Stop() {
        if (!_running) return;
        // Banks this run: with 5 ms kept and a run from 20 to 23 ms, the total becomes 8 ms.
        _elapsed += _clock->NowNanoseconds() - _startedAt;
        _running = false;
    }
    void Reset() {
        _elapsed = 0;
        _running = false;
    }
    void Restart() {
        Reset();
        Start();
    }
    bool IsRunning() const { return _running; }
    std::int64_t ElapsedNanoseconds() const { return _elapsed + (_running ? _clock->NowNanoseconds() - _startedAt : 0); }
    // Whole milliseconds, truncated.
    std::int64_t ElapsedMilliseconds() const { return ElapsedNanoseconds() / 1'000'000; }
    double ElapsedSeconds() const { return static_cast<double>(ElapsedNanoseconds()) / 1e9; }

private:
    std::shared_ptr<IClock> _clock;
    std::int64_t _startedAt = 0;
    std::int64_t _elapsed = 0;
    bool _running = false;
};

} // namespace engine
