#pragma once
// The one source of real time. The app runs on a steady clock; tests install a ManualClock so a
// whole run simulates in milliseconds. Real-time waits and stopwatches read Clock::Current().
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

namespace engine {

// Seconds as whole nanoseconds, rounded to nearest; saturates at the ends of the range (and NaN is 0),
// so no duration can overflow the conversion.
constexpr std::int64_t SecondsToNanoseconds(double seconds) noexcept {
    constexpr double limit = 9223372036.0; // seconds; just inside the int64 range of nanoseconds
    if (!(seconds == seconds)) return 0;
    if (seconds >= limit) return INT64_MAX;
    if (seconds <= -limit) return INT64_MIN;
    const double nanoseconds = seconds * 1e9;
    return static_cast<std::int64_t>(nanoseconds < 0 ? nanoseconds - 0.5 : nanoseconds + 0.5);
}

class IClock {
public:
    virtual ~IClock() = default;
    // Nanoseconds since an arbitrary fixed origin; never decreases.
    virtual std::int64_t NowNanoseconds() const = 0;
    double NowSeconds() const { return static_cast<double>(NowNanoseconds()) / 1e9; }
};

class SteadyClock final : public IClock {
public:
    std::int64_t NowNanoseconds() const override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

// A clock that moves only when told; safe to read and advance from any thread.
class ManualClock final : public IClock {
public:
    explicit ManualClock(std::int64_t startNanoseconds = 0) : _now(startNanoseconds) {}
    std::int64_t NowNanoseconds() const override { return _now.load(std::memory_order_acquire); }
    void AdvanceNanoseconds(std::int64_t ns) { _now.fetch_add(ns, std::memory_order_acq_rel); }
    void AdvanceMilliseconds(double ms) { AdvanceNanoseconds(SecondsToNanoseconds(ms / 1e3)); }
    void AdvanceSeconds(double s) { AdvanceNanoseconds(SecondsToNanoseconds(s)); }

private:
    std::atomic<std::int64_t> _now;
};

class Clock {
public:
    // The process clock: a SteadyClock until Set replaces it.
    static std::shared_ptr<IClock> Current();
    static void Set(std::shared_ptr<IClock> clock);
    static std::int64_t NowNanoseconds() { return Current()->NowNanoseconds(); }
};

} // namespace engine
