/*
 * Holds the engine's float maths to exact values where the result is defined exactly, and to one
 * unit in the last place elsewhere. The conversion, interpolation and angle tests use small tables
 * or single calls. The trigonometry and Exp2 tests measure error with UlpDistance, which counts
 * the representable floats between two results. Broad sweeps compare with the C library's long
 * double functions rounded to float and assert on the worst distance found.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {
using engine::Mathf;

TEST(Mathf, IntConversionsRoundAsTheGameExpectsAndNeverOverflow) {
    struct Case {
        float In;
        int Truncate, Floor, Ceil, Round;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int max = std::numeric_limits<int>::max(), min = std::numeric_limits<int>::min();
    // Round takes halves to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. NaN
    // gives 0, and values beyond the int range stop at its nearest end. A plain cast would be
    // undefined behaviour for those inputs, so the conversions must handle them before casting.
    const Case cases[] = {
        {2.9f, 2, 2, 3, 3},     {-0.5f, 0, -1, 0, 0},   {0.5f, 0, 0, 1, 0},      {1.5f, 1, 1, 2, 2},
        {2.5f, 2, 2, 3, 2},     {-1.5f, -1, -2, -1, -2}, {nan, 0, 0, 0, 0},        {1e10f, max, max, max, max},
        {-1e10f, min, min, min, min}, {Mathf::Infinity, max, max, max, max},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.In);
        EXPECT_EQ(Mathf::TruncateToInt(c.In), c.Truncate);
        EXPECT_EQ(Mathf::FloorToInt(c.In), c.Floor);
        EXPECT_EQ(Mathf::CeilToInt(c.In), c.Ceil);
        EXPECT_EQ(Mathf::RoundToInt(c.In), c.Round);
    }
}

TEST(Mathf, InterpolationClampsUnlessToldNot) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.f, 20.f, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.f, 20.f, 2.f), 20.f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.f, 20.f, 2.f), 30.f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.f, 20.f, 15.f), 0.5f);
    // The range may run downwards: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.f, 10.f, 12.f), 0.8f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.f, 5.f, 7.f), 0.f); // empty range, no division by zero
    EXPECT_FLOAT_EQ(Mathf::Clamp(-1.f, 0.f, 1.f), 0.f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.f, 1.f, 0.25f), 0.25f);
    // The step of 0.25 is longer than the 0.1 left to go, so the result lands on the target and
    // does not pass it. The target also lies below the start, so the step takes its direction from
    // the difference.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.f, -0.1f, 0.25f), -0.1f);
}

TEST(Mathf, ApproximatelyIsRelativeAndAnglesWrap) {
    EXPECT_TRUE(Mathf::Approximately(1.f, 1.f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.f, 1.001f));
    // The tolerance shrinks with the operands: a gap of 0.5 passes at a million, while 1e-6 fails
    // against zero.
    EXPECT_FALSE(Mathf::Approximately(0.f, 1e-6f));
    // The plain difference is -340, and the shorter way round is +20. Swapping the arguments flips
    // the sign.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.f, 10.f), 20.f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.f, 350.f), -20.f);
    // The result stays within 0 to 360 for negative input too: -30 + 360 = 330.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-30.f, 360.f), 330.f);
}

} // namespace

namespace {
using engine::Mathf;

// Distance in representable floats; NaN matches only NaN.
long long UlpDistance(float a, float b) {
    // NaN has to be dealt with before the bits are compared, since its bit pattern would yield a
    // meaningless count. The value 2^40 exceeds the distance between any two other floats, which
    // is below 2^33, so a lone NaN fails any limit used here.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : 1LL << 40;
    auto ordered = [](float f) {
        // Float bits hold a sign and a magnitude, so negative values would sort backwards as
        // integers. Negating the magnitude puts all floats on one ascending line where neighbours
        // differ by 1. Both zeros map to 0, which is why the sign of zero needs checks of its own.
        const auto bits = std::bit_cast<std::int32_t>(f);
        return bits < 0 ? -static_cast<long long>(bits & 0x7FFFFFFF) : static_cast<long long>(bits);
    };
    return std::llabs(ordered(a) - ordered(b));
}

TEST(MathfTrigonometry, KnownValuesWithinAnUlpOfTheCorrectlyRoundedResult) {
    const float inf = Mathf::Infinity, nan = std::numeric_limits<float>::quiet_NaN(), max = std::numeric_limits<float>::max();
    struct Case {
        const char* Name;
        float Actual, Expected;
    };
    // The expected values are hexadecimal float literals, which name an exact float with no
    // decimal rounding in between.
    const Case cases[] = {
        {"sin 0.5", Mathf::Sin(0.5f), 0x1.eaee88p-2f},
        {"sin 1", Mathf::Sin(1.f), 0x1.aed548p-1f},
        {"sin pi", Mathf::Sin(Mathf::PI), -0x1.777a5cp-24f}, // float pi is not pi
        {"sin pi/4", Mathf::Sin(0x1.921fb6p-1f), 0x1.6a09e6p-1f},
        {"sin 100", Mathf::Sin(100.f), -0x1.03425cp-1f},
        {"sin 1e6", Mathf::Sin(1e6f), -0x1.6664b2p-2f},
        {"sin 1e22", Mathf::Sin(1e22f), -0x1.77d988p-1f},
        {"sin max", Mathf::Sin(max), -0x1.0b3366p-1f},
        {"sin tiny", Mathf::Sin(1e-20f), 1e-20f},
        {"cos 0.5", Mathf::Cos(0.5f), 0x1.c1528p-1f},
        {"cos 1", Mathf::Cos(1.f), 0x1.14a28p-1f},
        {"cos pi", Mathf::Cos(Mathf::PI), -1.f},
        {"cos 100", Mathf::Cos(100.f), 0x1.b981dcp-1f},
        {"cos 1e22", Mathf::Cos(1e22f), 0x1.5badeep-1f},
        {"cos max", Mathf::Cos(-max), 0x1.b4bf2cp-1f},
        {"atan2 1 1", Mathf::Atan2(1.f, 1.f), 0x1.921fb6p-1f},
        {"atan2 -3 -4", Mathf::Atan2(-3.f, -4.f), -0x1.3fc176p+1f},
        {"atan2 tiny -1", Mathf::Atan2(1e-30f, -1.f), 0x1.921fb6p+1f},
        {"atan2 5 tiny", Mathf::Atan2(5.f, 1e-30f), 0x1.921fb6p+0f},
        {"atan2 inf inf", Mathf::Atan2(inf, inf), 0x1.921fb6p-1f},
        {"atan2 -inf -inf", Mathf::Atan2(-inf, -inf), -0x1.2d97c8p+1f},
        {"atan2 1 -inf", Mathf::Atan2(1.f, -inf), 0x1.921fb6p+1f},
        {"atan2 -0 -1", Mathf::Atan2(-0.f, -1.f), -0x1.921fb6p+1f},
        {"atan2 -2 0", Mathf::Atan2(-2.f, 0.f), -0x1.921fb6p+0f},
        {"acos 0.5", Mathf::Acos(0.5f), 0x1.0c1524p+0f},
        {"acos -0.3", Mathf::Acos(-0.3f), 0x1.e0200cp+0f},
        {"acos -1", Mathf::Acos(-1.f), 0x1.921fb6p+1f},
        {"acos 1", Mathf::Acos(1.f), 0.f},
        {"acos below 1", Mathf::Acos(0.99999994f), 0x1.6a09e6p-12f},
        {"acos 1.5", Mathf::Acos(1.5f), nan},
        {"sin inf", Mathf::Sin(inf), nan},
        {"cos nan", Mathf::Cos(nan), nan},
        {"atan2 nan", Mathf::Atan2(nan, 1.f), nan},
    };
    for (const auto& c : cases) EXPECT_LE(UlpDistance(c.Actual, c.Expected), 1) << c.Name << ": " << c.Actual;
    // Signs of zero as the C library gives them.
    EXPECT_TRUE(std::signbit(Mathf::Sin(-0.f)));
    // UlpDistance sees no difference between -0 and 0, so the sign bit is read directly.
    EXPECT_TRUE(std::signbit(Mathf::Atan2(-0.f, 1.f)));
    EXPECT_FALSE(std::signbit(Mathf::Atan2(0.f, 0.f)));
    // The sign of a zero x picks the side: with x = -0 the angle is pi, with x = +0 it is 0.
    EXPECT_EQ(Mathf::Atan2(0.f, -0.f), Mathf::PI);
}

// Long double results of the C library, rounded once to float, serve as the correctly rounded
// reference over inputs spread across every magnitude (the large ones need the exact reduction).
TEST(MathfTrigonometry, MatchesAnAccurateReferenceAcrossTheRange) {
    // A fixed seed gives the same inputs on each run, so a failure can be repeated.
    std::uint32_t state = 12345u;
    // Unsigned arithmetic wraps modulo 2^32 by definition, and the generator relies on that.
    auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    long long worst = 0;
    for (int i = 0; i < 200000; ++i) {
        // The mask clears bit 23, the lowest exponent bit. The exponent field can then never be
        // all ones, which is the pattern of infinity and NaN.
        const float x = std::bit_cast<float>(next() & 0xFF7FFFFFu); // any finite float, either sign
        const float y = std::bit_cast<float>(next() & 0xFF7FFFFFu);
        // Reads the draw as a signed integer and scales it by 2^-31, which gives a value from -1
        // to 1, the domain of Acos and Asin.
        const float unit = static_cast<float>(static_cast<std::int32_t>(next())) * 0x1p-31f;
        worst = std::max({worst, UlpDistance(Mathf::Sin(x), static_cast<float>(sinl(x))),
                          UlpDistance(Mathf::Cos(x), static_cast<float>(cosl(x))),
                          UlpDistance(Mathf::Atan2(y, x), static_cast<float>(atan2l(y, x))),
                          UlpDistance(Mathf::Acos(unit), static_cast<float>(acosl(unit))),
                          UlpDistance(Mathf::Asin(unit), static_cast<float>(asinl(unit)))});
        const float angle = unit * 10.f; // where gameplay angles live
        // Tan is compared just here, on angles from -10 to 10 radians.
        worst = std::max({worst, UlpDistance(Mathf::Sin(angle), static_cast<float>(sinl(angle))),
                          UlpDistance(Mathf::Cos(angle), static_cast<float>(cosl(angle))),
                          UlpDistance(Mathf::Tan(angle), static_cast<float>(tanl(angle)))});
    }
    EXPECT_LE(worst, 1);
}

TEST(MathfExp2, ExactOnWholeNumbersAndWithinAnUlpElsewhere) {
    // 2^-149 is the smallest positive float, a subnormal, and 2^127 is the largest power of two
    // that fits. Powers of two are exact in between, so plain equality is right.
    for (int n = -149; n < 128; ++n) EXPECT_EQ(Mathf::Exp2(static_cast<float>(n)), std::ldexp(1.f, n)) << n;
    EXPECT_EQ(Mathf::Exp2(128.f), std::numeric_limits<float>::infinity());
    // Far below the smallest subnormal, the result is zero.
    EXPECT_EQ(Mathf::Exp2(-200.f), 0.f);
    EXPECT_TRUE(std::isnan(Mathf::Exp2(std::numeric_limits<float>::quiet_NaN())));
    long long worst = 0;
    for (int i = 0; i <= 40000; ++i) {
        // Computed from the index and not by repeated addition, so rounding errors do not pile up
        // on the way from -20 to 20.
        const float x = -20.f + static_cast<float>(i) * 0.001f; // the eases' range
        worst = std::max(worst, UlpDistance(Mathf::Exp2(x), static_cast<float>(exp2l(x))));
    }
    EXPECT_LE(worst, 1);
}

} // namespace
