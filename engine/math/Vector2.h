/*
 * Plain value arithmetic on two floats: operators return new vectors, and the compound forms
 * assign the result of the matching binary operator. Length-based helpers build on Magnitude, and
 * Lerp takes its clamping from Mathf.
 */
#pragma once
// A float 2-vector.
#include "engine/math/Mathf.h"

#include <cmath>
#include <string>

namespace engine {

struct Vector2 {
    float X = 0.f;
    float Y = 0.f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : X(x), Y(y) {}

    static constexpr Vector2 Zero() { return {0.f, 0.f}; }
    static constexpr Vector2 One() { return {1.f, 1.f}; }
    static constexpr Vector2 Up() { return {0.f, 1.f}; }
    static constexpr Vector2 Right() { return {1.f, 0.f}; }

    float Magnitude() const { return std::sqrt(X * X + Y * Y); }
    // Skips the square root; compare it with a squared limit, such as 25 for a length of 5.
    constexpr float SqrMagnitude() const { return X * X + Y * Y; }
    // Unit length, or zero for vectors too short to normalise.
    Vector2 Normalized() const {
        float m = Magnitude();
        // (3, 4) has length 5 and gives (0.6, 0.8). A NaN length fails the test too and gives
        // zero.
        return m > 1e-5f ? Vector2(X / m, Y / m) : Zero();
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.X * b.X + a.Y * b.Y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // t = 1.5 acts as 1, so the result does not run past b.
        t = Mathf::Clamp01(t);
        return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t};
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.X * b.X, a.Y * b.Y}; }
    // Componentwise closeness within `tolerance`, for tests and sanity checks.
    static bool Approximately(Vector2 a, Vector2 b, float tolerance = 1e-5f) {
        // The bound is inclusive, and a NaN component makes the result false.
        return std::fabs(a.X - b.X) <= tolerance && std::fabs(a.Y - b.Y) <= tolerance;
    }

    constexpr Vector2 operator+(Vector2 o) const { return {X + o.X, Y + o.Y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {X - o.X, Y - o.Y}; }
    constexpr Vector2 operator-() const { return {-X, -Y}; }
    constexpr Vector2 operator*(float s) const { return {X * s, Y * s}; }
    // s is not checked: dividing by zero gives infinities or NaN.
    constexpr Vector2 operator/(float s) const { return {X / s, Y / s}; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    // Exact comparison; use Approximately for computed values.
    constexpr bool operator==(const Vector2&) const = default;

    // "(x.xx, y.yy)"
    std::string ToString() const;
};

} // namespace engine
