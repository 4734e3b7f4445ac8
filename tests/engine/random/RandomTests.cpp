/*
 * Checks the three sources of random numbers against each other: the global Random with its shared
 * state, SystemRandom objects with a sequence of their own, and RandomSeed, which makes both
 * repeat from one number. The tests seed, record some draws, seed again and compare, so a replay
 * must make the same calls in the same order with the same arguments. The global state outlives a
 * test, so the tests that use it seed it first.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <set>

#include "engine/base/Exceptions.h"
#include "engine/random/Random.h"
#include "engine/random/RandomSeed.h"
#include "engine/random/SystemRandom.h"

TEST(Random, ASeedGivesTheSameSequenceOnEveryPlatform) {
    engine::Random::InitState(12345);
    std::vector<int> ints;
    for (int i = 0; i < 5; ++i) ints.push_back(engine::Random::Range(0, 1000));
    const float value = engine::Random::Value();
    // Rewinds the shared generator. The five integers must be drawn again before Value(), or the
    // float would come from another point of the sequence.
    engine::Random::InitState(12345);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(engine::Random::Range(0, 1000), ints[i]);
    EXPECT_EQ(engine::Random::Value(), value);
    // Fixed numbers: our own generator and reduction, never the standard library's distributions.
    EXPECT_EQ(ints, (std::vector<int>{120, 102, 985, 874, 917}));

    const auto state = engine::Random::GetState();
    const int next = engine::Random::Range(0, 1 << 30);
    engine::Random::SetState(state);
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), next);
}

TEST(Random, RangesAndTheirEnds) {
    engine::Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(engine::Random::Range(-1, 2));
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1})); // upper bound excluded
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    // A reversed integer range answers its first argument, while the reversed float range below
    // draws between the two ends.
    EXPECT_EQ(engine::Random::Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 2^32 - 1, too large for an int, and the float range below is
        // wider than FLT_MAX, so a plain max - min would overflow in both.
        const int wide = engine::Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
        const float f = engine::Random::Range(-FLT_MAX, FLT_MAX);
        EXPECT_TRUE(f >= -FLT_MAX && f <= FLT_MAX);
        const float swapped = engine::Random::Range(3.0f, 1.0f);
        EXPECT_TRUE(swapped >= 1.0f && swapped <= 3.0f);
        const float unit = engine::Random::Value();
        EXPECT_TRUE(unit >= 0.0f && unit <= 1.0f);
    }
    EXPECT_EQ(engine::Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(SystemRandom, DrawsAndArgumentChecks) {
    engine::SystemRandom a(99), b(99), c(100);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const int x = a.Next(10, 20);
        EXPECT_EQ(b.Next(10, 20), x);
        differs |= c.Next(10, 20) != x;
        EXPECT_TRUE(x >= 10 && x < 20);
        const double d = a.NextDouble();
        // b repeats each call of a even where the result is dropped, so both stand at the same
        // point when the next Next(10, 20) is compared.
        b.NextDouble();
        EXPECT_TRUE(d >= 0.0 && d < 1.0);
        EXPECT_LT(a.Next(3), 3);
        b.Next(3);
        EXPECT_GE(a.Next(), 0);
        b.Next();
        EXPECT_GT(a.Next(INT_MIN, INT_MAX), INT_MIN - 1LL);
        b.Next(INT_MIN, INT_MAX);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.Next(0), 0);
    EXPECT_EQ(a.Next(4, 4), 4);
    EXPECT_THROW(a.Next(-1), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(a.Next(2, 1), engine::ArgumentOutOfRangeException);
}

TEST(RandomSeed, OneSeedReplaysTheGlobalSourceAndEveryUnseededGenerator) {
    // Layout of the result: 0 to 3 come from the global source, 4, 6, 8 and 10 from the first
    // unseeded generator, 5, 7, 9 and 11 from the second.
    auto draws = [] {
        std::vector<int> out;
        for (int i = 0; i < 4; ++i) out.push_back(engine::Random::Range(0, 1 << 30));
        engine::SystemRandom first, second;
        for (int i = 0; i < 4; ++i) {
            out.push_back(first.Next());
            out.push_back(second.Next());
        }
        return out;
    };
    engine::RandomSeed::Use(2024);
    EXPECT_EQ(engine::RandomSeed::Get(), 2024);
    const auto run = draws();
    engine::RandomSeed::Use(2024);
    EXPECT_EQ(draws(), run);
    engine::RandomSeed::Use(2025);
    EXPECT_NE(draws(), run);

    // The global source starts as InitState(seed) does; two unseeded generators of a run differ.
    engine::Random::InitState(2024);
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), run[0]);
    EXPECT_NE(std::vector<int>({run[4], run[6], run[8], run[10]}), std::vector<int>({run[5], run[7], run[9], run[11]}));
}
