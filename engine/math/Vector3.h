/*
 * Value arithmetic on three floats, with the geometric helpers that the rotation code builds on.
 * Operators return new vectors; the compound forms and Normalize write back into the object.
 * Normalized turns very short input into exactly Zero, which callers such as Quaternion::AngleAxis
 * test for with the exact ==. Angles come out in degrees, converted from the radians of
 * Mathf::Acos.
 */
#pragma once
// A float 3-vector. Axes: x right, y up, z forward; Cross follows the usual component formula,
// so Cross(Up, Forward) == Right.
#include "engine/math/Mathf.h"

#include <cmath>
#include <string>

namespace engine {

struct Vector3 {
    float X = 0.f;
    float Y = 0.f;
    float Z = 0.f;

    constexpr Vector3() = default;
    // z may be left out, which places the point in the z = 0 plane.
    constexpr Vector3(float x, float y, float z = 0.f) : X(x), Y(y), Z(z) {}

    static constexpr Vector3 Zero() { return {0.f, 0.f, 0.f}; }
    static constexpr Vector3 One() { return {1.f, 1.f, 1.f}; }
    static constexpr Vector3 Up() { return {0.f, 1.f, 0.f}; }
    static constexpr Vector3 Down() { return {0.f, -1.f, 0.f}; }
    static constexpr Vector3 Right() { return {1.f, 0.f, 0.f}; }
    static constexpr Vector3 Left() { return {-1.f, 0.f, 0.f}; }
    static constexpr Vector3 Forward() { return {0.f, 0.f, 1.f}; }
    static constexpr Vector3 Back() { return {0.f, 0.f, -1.f}; }

    float Magnitude() const { return std::sqrt(X * X + Y * Y + Z * Z); }
    constexpr float SqrMagnitude() const { return X * X + Y * Y + Z * Z; }
    // Unit length, or zero for vectors too short to normalise.
    Vector3 Normalized() const {
        float m = Magnitude();
        // A NaN length also fails this test and gives zero.
        return m > 1e-5f ? Vector3(X / m, Y / m, Z / m) : Zero();
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
    // Swapping the operands flips the sign, and parallel or zero inputs give zero. Cross(Right,
    // Up) is (0, 0, 1), which is Forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // t outside 0..1 extrapolates: 1.5 lands half the distance beyond b.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, a.Z + (b.Z - a.Z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        // Returning target itself makes the arrival exact, with no overshoot. The zero test
        // matters when maxDistanceDelta is negative, where d / m would otherwise divide by zero.
        if (m <= maxDistanceDelta || m == 0.f) return target;
        // From the origin toward (10, 0, 0) with a delta of 3 this gives (3, 0, 0); a negative
        // delta moves away from the target.
        return current + d / m * maxDistanceDelta;
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.X * b.X, a.Y * b.Y, a.Z * b.Z}; }
    // Chosen per component, so the result can be neither input: (1, 5, 0) and (2, 3, 0) give (1,
    // 3, 0).
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {a.X < b.X ? a.X : b.X, a.Y < b.Y ? a.Y : b.Y, a.Z < b.Z ? a.Z : b.Z};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {a.X > b.X ? a.X : b.X, a.Y > b.Y ? a.Y : b.Y, a.Z > b.Z ? a.Z : b.Z};
    }
    // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to) {
        float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f) return 0.f;
        // Rounding can carry the quotient slightly past 1, where Acos returns NaN.
        float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.f, 1.f);
        return Mathf::Acos(cosine) * Mathf::Rad2Deg;
    }
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sqr = onNormal.SqrMagnitude();
        // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto
        // (2, 0, 0) is (2, 0, 0) * 6 / 4 = (3, 0, 0). Epsilon is the smallest denormal, so the
        // test catches just a squared length of zero.
        return sqr < Mathf::Epsilon ? Zero() : onNormal * (Dot(v, onNormal) / sqr);
    }
    // Componentwise closeness within `tolerance`, for tests and sanity checks.
    static bool Approximately(Vector3 a, Vector3 b, float tolerance = 1e-5f) {
        // Each axis is tested alone, so the distance between accepted vectors can exceed the
        // tolerance.
        return std::fabs(a.X - b.X) <= tolerance && std::fabs(a.Y - b.Y) <= tolerance &&
               std::fabs(a.Z - b.Z) <= tolerance;
    }

    constexpr Vector3 operator+(Vector3 o) const { return {X + o.X, Y + o.Y, Z + o.Z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {X - o.X, Y - o.Y, Z - o.Z}; }
    constexpr Vector3 operator-() const { return {-X, -Y, -Z}; }
    constexpr Vector3 operator*(float s) const { return {X * s, Y * s, Z * s}; }
    // s is not checked; zero gives infinities or NaN, so callers here test the length first.
    constexpr Vector3 operator/(float s) const { return {X / s, Y / s, Z / s}; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    // Exact comparison; use Approximately for computed values.
    constexpr bool operator==(const Vector3&) const = default;

    // "(x.xx, y.yy, z.zz)"
    std::string ToString() const;
};

} // namespace engine
