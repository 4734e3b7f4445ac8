/*
 * Checks curve evaluation at, between and outside the keys, and the rule on key order that applies
 * when a curve is read from JSON.
 */
#include "engine/content/ContentError.h"
#include "engine/content/JsonReader.h"
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

using namespace engine;

// Cubic Hermite between keys, the end values held outside them.
TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndClampsOutsideTheKeys) {
    // Each key is a time, a value and two tangents. At 0.25, halfway through the first segment,
    // the values average 0.5 and the tangents add 0.5 * (4 - 0) / 8 = 0.25, giving 0.75.
    const AnimationCurve hill({{0.f, 0.f, 4.f, 4.f}, {0.5f, 1.f, 0.f, 0.f}, {1.f, 0.f, -4.f, -4.f}});
    const AnimationCurve line({{0.f, 0.f, 2.f, 2.f}, {1.f, 2.f, 2.f, 2.f}}); // tangents on the chord: a line
    const AnimationCurve flat({{0.f, 0.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}}); // smoothstep
    struct Case {
        const AnimationCurve* Curve;
        float Time, Value;
    } cases[] = {
        {&hill, -1.f, 0.f}, {&hill, 0.f, 0.f},   {&hill, 0.25f, 0.75f}, {&hill, 0.5f, 1.f},
        {&hill, 0.75f, 0.75f}, {&hill, 1.f, 0.f}, {&hill, 2.f, 0.f},    {&line, 0.3f, 0.6f},
        {&line, 5.f, 2.f},   {&flat, 0.25f, 0.15625f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.Curve->Evaluate(c.Time), c.Value, 1e-6f) << c.Time;
    // No keys give 0, and a single key gives its value at any time.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.f);
    EXPECT_EQ(AnimationCurve({{0.3f, 7.f, 0.f, 0.f}}).Evaluate(0.9f), 7.f);
    EXPECT_NEAR(hill.AsEase()(0.25f), 0.75f, 1e-6f);
}

TEST(AnimationCurveTest, KeyTimesMustAscendAtLoad) {
    EXPECT_NO_THROW(content::JsonReader::ReadText<AnimationCurve>(R"({"Keys": [{"Time": 0, "Value": 1}, {"Time": 1}]})"));
    // Equal times are refused like falling ones, so a loaded segment has a length above zero.
    EXPECT_THROW(content::JsonReader::ReadText<AnimationCurve>(R"({"Keys": [{"Time": 1}, {"Time": 1}]})"), content::ContentError);
    EXPECT_THROW(content::JsonReader::ReadText<AnimationCurve>(R"({"Keys": [{"Time": 1}, {"Time": 0}]})"), content::ContentError);
}
