#pragma once
// A caller-owned pseudo-random generator with the system's integer and double draws. Not thread-safe
// (one owner). Without a seed it takes the next one from the run's seed source (RandomSeed).
#include <cstdint>

#include "engine/random/detail/Xoshiro128.h"

namespace engine {

class SystemRandom {
public:
    SystemRandom();
    explicit SystemRandom(int seed);

    // [0, 2147483647).
    int Next();
    // [0, maxValue); 0 when maxValue is 0. ArgumentOutOfRangeException when maxValue < 0.
    int Next(int maxValue);
    // [minValue, maxValue); minValue when they are equal. ArgumentOutOfRangeException when minValue > maxValue.
    int Next(int minValue, int maxValue);
    // [0, 1).
    double NextDouble();
    // [0, 1).
    float NextSingle();

private:
    detail::Xoshiro128 _generator;
};

} // namespace engine
