#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

namespace {
using engine::Quaternion;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_TRUE(Vector3::Approximately(actual, expected, tolerance)) << actual.ToString() << " vs " << expected.ToString();
}

TEST(Quaternion, EulerTurnsTheAxesTheEngineWay) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
    ExpectNear(Quaternion::Euler(-90, 0, 0) * Vector3::Forward(), Vector3::Up()); // the jetpack's -90 about x
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    Quaternion composed = Quaternion::AngleAxis(45, Vector3::Up()) * Quaternion::AngleAxis(30, Vector3::Right()) *
                          Quaternion::AngleAxis(60, Vector3::Forward());
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(30, 45, 60), composed));
    // Another order gives another rotation, so the test above really pins the order.
    Quaternion xyz = Quaternion::AngleAxis(60, Vector3::Forward()) * Quaternion::AngleAxis(45, Vector3::Up()) *
                     Quaternion::AngleAxis(30, Vector3::Right());
    EXPECT_FALSE(Quaternion::Approximately(Quaternion::Euler(30, 45, 60), xyz));
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 In, Out;
    };
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},   {{-30, 0, 0}, {330, 0, 0}},  {{0, -90, 0}, {0, 270, 0}},
        {{80, 200, 10}, {80, 200, 10}}, {{0, 0, 450}, {0, 0, 90}},   {{120, 0, 0}, {60, 180, 180}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.In.ToString());
        ExpectNear(Quaternion::Euler(c.In).EulerAngles(), c.Out, 2e-3f);
    }
    // Gimbal lock: the angles differ but give the same rotation.
    Quaternion locked = Quaternion::Euler(90, 30, 20);
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(locked.EulerAngles()), locked, 0.05f));
}

TEST(Quaternion, InverseAngleAndSlerp) {
    Quaternion q = Quaternion::Euler(30, 45, 60);
    EXPECT_TRUE(Quaternion::Approximately(q * Quaternion::Inverse(q), Quaternion::Identity()));
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3});

    Quaternion quarter = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), quarter), 90.f, 1e-3f);
    EXPECT_FLOAT_EQ(Quaternion::Angle(q, {-q.X, -q.Y, -q.Z, -q.W}), 0.f); // same rotation, other sign

    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Slerp(Quaternion::Identity(), quarter, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Slerp(Quaternion::Identity(), quarter, 2.f), quarter));
    // Shorter arc even when the target is given with the other sign.
    Quaternion negated{-quarter.X, -quarter.Y, -quarter.Z, -quarter.W};
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Slerp(Quaternion::Identity(), negated, 0.5f), Quaternion::Euler(0, 45, 0)));
}

TEST(Quaternion, LookRotation) {
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity()));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());

    // Facing forward with the up axis tilted toward a pipe's axis on the right.
    Vector3 up = Vector3(1, 1, 0).Normalized();
    Quaternion spin = Quaternion::LookRotation(Vector3::Forward(), up);
    ExpectNear(spin * Vector3::Forward(), Vector3::Forward());
    ExpectNear(spin * Vector3::Up(), up);

    // Up parallel to forward still gives a rotation that looks along forward.
    Quaternion straightUp = Quaternion::LookRotation(Vector3::Up(), Vector3::Up());
    ExpectNear(straightUp * Vector3::Forward(), Vector3::Up());
}

// Rotations are built from the engine's own trigonometry, bit for bit, so they come out the same on
// every C library. The C library's float sine differs in the last bit for some of these angles.
TEST(Quaternion, RotationsAndAnglesUseTheEngineTrigonometry) {
    using engine::Mathf;
    for (int i = -3000; i <= 3000; ++i) {
        const float degrees = static_cast<float>(i) * 0.173f;
        const float half = degrees * Mathf::Deg2Rad * 0.5f;
        const Quaternion expected{0.f, Mathf::Sin(half), 0.f, Mathf::Cos(half)};
        ASSERT_EQ(Quaternion::AngleAxis(degrees, Vector3::Up()), expected) << degrees;
        ASSERT_EQ(Quaternion::Euler(0.f, degrees, 0.f), expected) << degrees;

        const float radians = degrees * Mathf::Deg2Rad;
        const Vector3 turned{Mathf::Cos(radians), Mathf::Sin(radians), 0.f};
        const float cosine = Mathf::Clamp(Vector3::Dot(Vector3::Right(), turned) / std::sqrt(turned.SqrMagnitude()), -1.f, 1.f);
        ASSERT_EQ(Vector3::Angle(Vector3::Right(), turned), Mathf::Acos(cosine) * Mathf::Rad2Deg) << degrees;
    }
}

} // namespace
