/*
 * Serves draws from one generator shared by the whole process, with a mutex held around each use
 * of it. The generator is built on first use from RandomSeed::Get; InitState reseeds it and
 * SetState puts back a saved position. Callers share one sequence, so an extra draw anywhere
 * shifts the numbers that follow.
 */
#include "engine/random/Random.h"

#include <algorithm>
#include <mutex>

#include "engine/random/RandomSeed.h"
#include "engine/random/detail/Xoshiro128.h"

namespace engine {

namespace {

struct Shared {
    std::mutex Mutex;
    detail::Xoshiro128 Generator{static_cast<std::uint32_t>(RandomSeed::Get())};
};

Shared& Instance() {
    static Shared shared;
    return shared;
}

} // namespace

void Random::InitState(int seed) {
    Shared& shared = Instance();
    std::lock_guard lock(shared.Mutex);
    shared.Generator.Seed(static_cast<std::uint32_t>(seed));
}

int Random::Range(int min, int max) {
    // Returns without a draw, so an empty range leaves the sequence where it was.
    if (max <= min) return min;
    // Taken in 64 bits because the span can reach 4294967295, from the lowest int to the highest.
    const auto range = static_cast<std::uint32_t>(std::int64_t(max) - std::int64_t(min));
    Shared& shared = Instance();
    std::lock_guard lock(shared.Mutex);
    return static_cast<int>(std::int64_t(min) + shared.Generator.Below(range));
}

float Random::Range(float min, float max) {
    float t;
    {
        Shared& shared = Instance();
        std::lock_guard lock(shared.Mutex);
        t = shared.Generator.UnitInclusive();
    }
    // Weighted sum rather than min + (max - min) * t: exact at both ends and no overflow of max - min.
    const float value = min * (1.0f - t) + max * t;
    // Rounding in the weighted sum can land just past a bound, so the result is clamped to the
    // ordered pair.
    const float low = min < max ? min : max;
    const float high = min < max ? max : min;
    if (value < low) return low;
    if (value > high) return high;
    return value; // NaN bounds stay NaN
}

float Random::Value() {
    Shared& shared = Instance();
    std::lock_guard lock(shared.Mutex);
    return shared.Generator.UnitInclusive();
}

Random::State Random::GetState() {
    Shared& shared = Instance();
    std::lock_guard lock(shared.Mutex);
    return shared.Generator.GetState();
}

void Random::SetState(const State& state) {
    Shared& shared = Instance();
    std::lock_guard lock(shared.Mutex);
    shared.Generator.SetState(state);
}

} // namespace engine
