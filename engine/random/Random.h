#pragma once
// The engine's global random source. Seeded with the run's seed (RandomSeed) unless InitState is
// called; a seed gives the same sequence everywhere. Safe to call from any thread (one shared sequence).
#include <array>
#include <cstdint>

namespace engine {

class Random {
public:
    using State = std::array<std::uint32_t, 4>;

    static void InitState(int seed);

    // [min, max): the upper bound is excluded; min when max <= min.
    static int Range(int min, int max);
    // [min, max]: both ends included. With min > max the result lies between them.
    static float Range(float min, float max);
    // [0, 1], both ends included.
    static float Value();

    // Save and restore the sequence (e.g. to replay a section).
    static State GetState();
    static void SetState(const State& state);
};

} // namespace engine
