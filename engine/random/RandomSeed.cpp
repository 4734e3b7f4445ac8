/*
 * Keeps the run's seed and a count of the seeds derived from it under one mutex. Use sets the
 * seed; otherwise the first Get or Next takes one from the clock and it stays. Next mixes seed and
 * count and does not touch the global Random.
 */
#include "engine/random/RandomSeed.h"

#include <chrono>
#include <mutex>
#include <optional>

#include "engine/random/Random.h"

namespace engine {
namespace {

struct SeedState {
    std::mutex Mutex;
    std::optional<int> Seed;
    std::uint32_t Drawn = 0; // seeds handed out since the run seed was set
};

SeedState& State() {
    static SeedState state;
    return state;
}

// Murmur3's finaliser: nearby inputs (seed, counter) give unrelated outputs.
std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    return x ^ (x >> 16);
}

// The caller must hold state.Mutex, which cannot be locked twice by one thread.
int RunSeedLocked(SeedState& state) {
    if (!state.Seed) state.Seed = RandomSeed::FromClock();
    return *state.Seed;
}

} // namespace

int RandomSeed::FromClock() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    const auto wide = static_cast<std::uint64_t>(ticks);
    // Folds both halves of the tick count together, so the upper bits count too.
    return static_cast<int>(Mix(static_cast<std::uint32_t>(wide) ^ static_cast<std::uint32_t>(wide >> 32)));
}

int RandomSeed::Get() {
    SeedState& state = State();
    std::lock_guard lock(state.Mutex);
    return RunSeedLocked(state);
}

void RandomSeed::Use(int seed) {
    {
        SeedState& state = State();
        std::lock_guard lock(state.Mutex);
        state.Seed = seed;
        // Starting the count again makes Next repeat its values after the same seed is given.
        state.Drawn = 0;
    }
    Random::InitState(seed); // outside our lock: Random's first use asks Get
}

int RandomSeed::Next() {
    SeedState& state = State();
    std::lock_guard lock(state.Mutex);
    const auto seed = static_cast<std::uint32_t>(RunSeedLocked(state));
    const std::uint32_t n = ++state.Drawn;
    // The multiplier is odd and Mix is reversible, so different counts give different seeds until
    // the 32-bit count wraps.
    return static_cast<int>(Mix(seed ^ Mix(n * 0x9E3779B9u)));
}

} // namespace engine
