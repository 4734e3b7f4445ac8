/*
 * Pins the exact results of the numeric, text and random helpers in Utils, including inputs
 * outside the usual range. The formula helpers are compared with values worked out by hand. The
 * random ones are checked for how many draws they take as well as for what they return, either
 * through a scripted generator or by comparing the global generator's state before and after,
 * since an extra draw would change later random results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "engine/random/SystemRandom.h"
#include "game/data/DataStructures/Utils.h"

using engine::Vector3;
using Tumblewick::DataStructures::Utils;

TEST(Utils, Remap) {
    struct Case {
        float OldMin, OldMax, NewMin, NewMax, Value;
        bool Clamp;
        float Expected;
    };
    // With reversed old bounds the value is mapped over the sorted range first and the result is
    // then taken from 1. So 20 on 10..0 maps to 2, or to 1 when clamped, and ends as -1 or 0. That
    // only mirrors the new range when it is 0..1.
    const Case cases[] = {
        {0, 10, 0, 1, 5, true, 0.5f},
        {10, 0, 0, 1, 2.5f, true, 0.75f}, // sorted range gives 0.25, reversed
        {0, 10, 0, 1, 15, true, 1.f},
        {0, 10, 0, 1, 15, false, 1.5f},
        {0, 10, 0, 1, -5, true, 0.f},
        {10, 0, 100, 200, 5, true, -149.f}, // 1 - 150: the reversal subtracts from 1, not from newMin + newMax
        {10, 0, 0, 1, 20, true, 0.f},
        {10, 0, 0, 1, 20, false, -1.f},
        {2, 4, 10, 20, 3, true, 15.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.OldMin << ".." << c.OldMax << " -> " << c.NewMin << ".." << c.NewMax
                                        << " of " << c.Value << (c.Clamp ? " clamped" : ""));
        EXPECT_FLOAT_EQ(Utils::Remap(c.OldMin, c.OldMax, c.NewMin, c.NewMax, c.Value, c.Clamp), c.Expected);
    }
    EXPECT_EQ(Utils::Remap(0, 10, 0, 1, 5), 0.5f) << "clamps by default";
    // Equal old bounds are not guarded.
    EXPECT_TRUE(std::isnan(Utils::Remap(3, 3, 0, 1, 3)));
    // The distance from the old minimum decides the outcome: 3 gives 0 / 0, which is not a number,
    // while 4 gives 1 / 0, which is infinite. Clamping is off here because it could turn infinity
    // into a finite bound.
    EXPECT_TRUE(std::isinf(Utils::Remap(3, 3, 0, 1, 4, false)));
}

TEST(Utils, ParabolaRisesByHeightHalfWayAndIsNotClamped) {
    const Vector3 start(0.f, 1.f, 0.f);
    const Vector3 end(4.f, 3.f, 8.f);
    const float height = 2.f;
    EXPECT_EQ(Utils::Parabola(start, end, height, 0.f), start);
    EXPECT_EQ(Utils::Parabola(start, end, height, 1.f), end);
    // The arc adds 4 * h * t * (1 - t) to the straight line, which is zero at both ends. Halfway
    // it is 4 * 2 * 0.5 * 0.5 = 2, the full height, on top of the midpoint (2, 2, 4).
    EXPECT_EQ(Utils::Parabola(start, end, height, 0.5f), Vector3(2.f, 2.f + height, 4.f));
    // At t = 2 the line has gone on to (8, 5, 16) and the arc is 4 * h * 2 * (1 - 2) = -8h.
    EXPECT_EQ(Utils::Parabola(start, end, height, 2.f), Vector3(8.f, 5.f - 8.f * height, 16.f));
    // Always on the world's y axis, whatever the direction.
    EXPECT_EQ(Utils::Parabola({0.f, 0.f, 0.f}, {0.f, 10.f, 0.f}, 1.f, 0.5f), Vector3(0.f, 6.f, 0.f));
}

TEST(Utils, DistanceToRayMeasuresToTheWholeLine) {
    const engine::Ray ray({1.f, 0.f, 0.f}, {0.f, 0.f, 1.f});
    // Only the offset across the ray counts. From the origin (1, 0, 0) this point is off by (0, 3,
    // 5), and dropping the part along z leaves 3; the next is off by (3, 4, -7), which leaves 5.
    EXPECT_FLOAT_EQ(Utils::DistanceToRay(ray, {1.f, 3.f, 5.f}), 3.f);
    EXPECT_FLOAT_EQ(Utils::DistanceToRay(ray, {4.f, 4.f, -7.f}), 5.f);
    EXPECT_EQ(Utils::DistanceToRay(ray, {1.f, 0.f, -10.f}), 0.f) << "behind the origin, on the line";
    // A direction that is not unit length scales the result.
    engine::Ray longRay;
    longRay.Origin = Vector3::Zero();
    longRay.Direction = {0.f, 0.f, 2.f};
    // The cross product of (0, 0, 2) and (3, 0, 0) has length 6, twice the real distance, so a
    // caller needs a unit direction to get world units.
    EXPECT_FLOAT_EQ(Utils::DistanceToRay(longRay, {3.f, 0.f, 0.f}), 6.f);
}

TEST(Utils, ColorWrapsTextInMarkup) {
    EXPECT_EQ(Utils::Color("Go", "ff0000"), "<color=#ff0000>Go</color>");
    EXPECT_EQ(Utils::Color("", "12"), "<color=#12></color>") << "the hex text goes in unchecked";
    struct Case {
        engine::Color C;
        const char* Digits;
    };
    // Channels are limited to 0..1, scaled by 255 and rounded with halves going to the even
    // number. The last row shows both directions: 0.5 becomes 0, 1.5 becomes 2 and 2.5 also
    // becomes 2. Not-a-number is written as 00.
    for (const Case& c : {Case{{1.f, 0.5f, 0.f}, "FF8000"},  // 127.5 rounds to the even 128
                          Case{{0.25f, 1.f, 0.f, 0.f}, "40FF00"}, // alpha is not written
                          Case{{2.f, -1.f, std::numeric_limits<float>::quiet_NaN()}, "FF0000"},
                          Case{{0.5f / 255.f, 1.5f / 255.f, 2.5f / 255.f}, "000202"}}) {
        SCOPED_TRACE(c.Digits);
        EXPECT_EQ(Utils::Color("x", c.C), std::string("<color=#") + c.Digits + ">x</color>");
    }
}

namespace {

// Records the bounds asked for and answers from a script.
struct ScriptedRandom {
    std::vector<int> Answers;
    std::vector<int> Bounds;
    // The bound is stored first, so the size less one is the index of the current draw. A draw
    // beyond the script throws from at() and fails the test.
    int Next(int bound) {
        Bounds.push_back(bound);
        return Answers.at(Bounds.size() - 1);
    }
};

} // namespace

TEST(Utils, ShuffleSwapsFromTheEndWithOneDrawPerPosition) {
    ScriptedRandom rng{{0, 2, 1, 0}, {}};
    std::vector<char> letters{'a', 'b', 'c', 'd', 'e'};
    Utils::Shuffle(rng, letters);
    // A list of n items takes n - 1 draws. The bound shrinks by one each time, so a position
    // already filled from the end is not touched again.
    EXPECT_EQ(rng.Bounds, (std::vector<int>{5, 4, 3, 2}));
    // m=5 swaps 4<->0: ebcda; m=4 swaps 3<->2: ebdca; m=3 swaps 2<->1: edbca; m=2 swaps 1<->0: debca.
    EXPECT_EQ(letters, (std::vector<char>{'d', 'e', 'b', 'c', 'a'}));

    ScriptedRandom pair{{0}, {}};
    std::vector<int> two{1, 2};
    Utils::Shuffle(pair, two);
    EXPECT_EQ(pair.Bounds, std::vector<int>{2});
    EXPECT_EQ(two, (std::vector<int>{2, 1}));

    // It has no answers, so a single draw would throw; lists of one or no items must return
    // without asking.
    ScriptedRandom unused;
    std::vector<int> one{7};
    std::vector<int> none;
    Utils::Shuffle(unused, one);
    Utils::Shuffle(unused, none);
    EXPECT_TRUE(unused.Bounds.empty());

    // With a seeded generator the order is reproducible.
    std::vector<int> first{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> second = first;
    engine::SystemRandom a(42), b(42);
    Utils::Shuffle(a, first);
    Utils::Shuffle(b, second);
    EXPECT_EQ(first, second);
}

TEST(Utils, GetRandomElementDrawsOnlyWhenThereIsSomethingToPick) {
    engine::Random::InitState(11);
    const auto start = engine::Random::GetState();
    const std::vector<std::string> empty;
    EXPECT_EQ(Utils::GetRandomElement(empty), "");
    EXPECT_EQ(Utils::GetRandomElement(static_cast<const std::vector<std::string>*>(nullptr)), "");
    EXPECT_EQ(engine::Random::GetState(), start) << "no draw for an empty or absent list";

    const std::vector<std::string> list{"a", "b", "c"};
    for (int seed = 1; seed <= 10; ++seed) {
        engine::Random::InitState(seed);
        // The reference draw gives an index of 0, 1 or 2, as the upper bound is exclusive.
        // Rewinding to the same seed lets the helper repeat it, and equal states afterwards show
        // that it drew exactly once.
        const int index = engine::Random::Range(0, 3);
        const auto afterOneDraw = engine::Random::GetState();
        engine::Random::InitState(seed);
        EXPECT_EQ(Utils::GetRandomElement(&list), list[static_cast<std::size_t>(index)]);
        EXPECT_EQ(engine::Random::GetState(), afterOneDraw);
    }
}
