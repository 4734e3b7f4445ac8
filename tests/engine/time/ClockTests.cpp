/*
 * Checks the conversion of seconds to whole nanoseconds for ordinary, tiny, huge and non-finite
 * input.
 */
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

TEST(Clock, SecondsToNanosecondsRoundsAndSaturates) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // 0.0200000003 s is 20,000,000.3 ns and rounds down; 1e10 s would be 1e19 ns, above the int64
    // maximum, so it saturates.
    const struct {
        double Seconds;
        std::int64_t Nanoseconds;
    } cases[] = {
        {0.02, 20'000'000},        {0.0200000003, 20'000'000}, {-1.5, -1'500'000'000}, {1e-40, 0},
        {1e10, INT64_MAX},          {3.4e38, INT64_MAX},        {inf, INT64_MAX},        {-inf, INT64_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::SecondsToNanoseconds(c.Seconds), c.Nanoseconds) << c.Seconds;
}
