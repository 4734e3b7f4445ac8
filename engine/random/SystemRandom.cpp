/*
 * Turns the raw numbers of a generator owned by each instance into ints, doubles and floats. The
 * seed fixes the sequence; without one, the constructor takes the next seed of the run.
 */
#include "engine/random/SystemRandom.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/random/RandomSeed.h"

namespace engine {

SystemRandom::SystemRandom() : _generator(static_cast<std::uint32_t>(RandomSeed::Next())) {}

SystemRandom::SystemRandom(int seed) : _generator(static_cast<std::uint32_t>(seed)) {}

// The largest result is 2147483646, so the cast to int cannot go negative.
int SystemRandom::Next() { return static_cast<int>(_generator.Below(2147483647u)); }

int SystemRandom::Next(int maxValue) {
    if (maxValue < 0)
        throw ArgumentOutOfRangeException("maxValue", std::to_string(maxValue), "'maxValue' must be greater than zero.");
    // Zero is handled apart because Below(0) means the full 2^32 range.
    return maxValue == 0 ? 0 : static_cast<int>(_generator.Below(static_cast<std::uint32_t>(maxValue)));
}

int SystemRandom::Next(int minValue, int maxValue) {
    if (minValue > maxValue)
        throw ArgumentOutOfRangeException("minValue", std::to_string(minValue),
                                          "'minValue' cannot be greater than maxValue.");
    if (minValue == maxValue) return minValue;
    const auto range = static_cast<std::uint32_t>(std::int64_t(maxValue) - std::int64_t(minValue));
    return static_cast<int>(std::int64_t(minValue) + _generator.Below(range));
}

double SystemRandom::NextDouble() { return _generator.UnitExclusive(); }

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215/16777216
// and rounding cannot reach 1.
float SystemRandom::NextSingle() { return float(_generator.Next() >> 8) * (1.0f / 16777216.0f); }

} // namespace engine
