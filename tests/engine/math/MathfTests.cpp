#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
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
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.f, 10.f, 12.f), 0.8f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.f, 5.f, 7.f), 0.f); // empty range, no division by zero
    EXPECT_FLOAT_EQ(Mathf::Clamp(-1.f, 0.f, 1.f), 0.f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.f, 1.f, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.f, -0.1f, 0.25f), -0.1f);
}

TEST(Mathf, ApproximatelyIsRelativeAndAnglesWrap) {
    EXPECT_TRUE(Mathf::Approximately(1.f, 1.f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(0.f, 1e-6f));
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.f, 10.f), 20.f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.f, 350.f), -20.f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-30.f, 360.f), 330.f);
}

} // namespace
