#pragma once
// A rotation as a unit quaternion. Euler angles are in degrees and apply about z, then x, then
// y (so Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward)).
// Positive angles turn Forward toward Right about Up, Up toward Forward about Right and Right
// toward Up about Forward: Euler(0, 90, 0) * Forward == Right, Euler(90, 0, 0) * Forward == Down.
#include "engine/math/Vector3.h"

#include <string>

namespace engine {

struct Quaternion {
    float X = 0.f;
    float Y = 0.f;
    float Z = 0.f;
    float W = 1.f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : X(x), Y(y), Z(z), W(w) {}

    static constexpr Quaternion Identity() { return {0.f, 0.f, 0.f, 1.f}; }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.X, degrees.Y, degrees.Z); }
    // The Euler angles of this rotation, each in [0, 360).
    Vector3 EulerAngles() const;

    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Looks along `forward` with the up axis as close to `upwards` as it can be. A zero forward
    // gives the identity; a forward parallel to `upwards` picks another up.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::Up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z + a.W * b.W; }
    // The angle in degrees between two rotations (0 for the same rotation, either sign of q).
    static float Angle(Quaternion a, Quaternion b);
    static constexpr Quaternion Inverse(Quaternion q) {
        float n = Dot(q, q);
        if (n <= 0.f) return Identity();
        return {-q.X / n, -q.Y / n, -q.Z / n, q.W / n};
    }
    static Quaternion Normalize(Quaternion q);
    Quaternion Normalized() const { return Normalize(*this); }
    // Spherical interpolation along the shorter arc; t clamped to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Same rotation within `degrees`, for tests and sanity checks.
    static bool Approximately(Quaternion a, Quaternion b, float degrees = 1e-3f) { return Angle(a, b) <= degrees; }

    constexpr Quaternion operator*(Quaternion r) const {
        return {W * r.X + X * r.W + Y * r.Z - Z * r.Y, W * r.Y + Y * r.W + Z * r.X - X * r.Z,
                W * r.Z + Z * r.W + X * r.Y - Y * r.X, W * r.W - X * r.X - Y * r.Y - Z * r.Z};
    }
    // Rotates a vector.
    constexpr Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v), q the vector part.
        Vector3 q{X, Y, Z};
        Vector3 t = Vector3::Cross(q, v) * 2.f;
        return v + t * W + Vector3::Cross(q, t);
    }
    constexpr Quaternion& operator*=(Quaternion r) { return *this = *this * r; }
    // Exact comparison of components; use Approximately for rotations.
    constexpr bool operator==(const Quaternion&) const = default;

    // "(x.xxxxx, y.yyyyy, z.zzzzz, w.wwwww)"
    std::string ToString() const;
};

} // namespace engine
