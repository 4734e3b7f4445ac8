#pragma once
// The one seed source of a run. Every generator made without a seed (the global Random, each
// default-constructed SystemRandom) draws from it, so a run is replayed by giving its seed again.
// Without Use, the seed is taken from the system clock the first time one is needed.
#include <cstdint>

namespace engine {

class RandomSeed {
public:
    // The run's seed.
    static int Get();
    // Makes `seed` the run's seed: reseeds the global Random and restarts the sequence of seeds
    // handed to generators made without one. Generators that already exist keep their sequences.
    static void Use(int seed);
    // A seed taken from the system clock (what Get falls back to).
    static int FromClock();
    // The seed for the next generator made without one: the n-th call after Use always gives the
    // same value for the same run seed, and successive calls differ.
    static int Next();
};

} // namespace engine
