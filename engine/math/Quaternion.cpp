/*
 * Converts, composes and blends rotations. LookRotation builds a basis matrix that FromMatrix
 * turns into a quaternion; EulerAngles goes the other way through ToMatrix. Angle and the slerps
 * pass their inputs through Normalize, so callers may hand them quaternions of other lengths.
 * RotateTowards measures with Angle, then moves with SlerpUnclamped.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include <fmt/format.h>

namespace engine {
namespace {

// Indexed M[row][column]; the columns are the rotated Right, Up and Forward axes.
struct Matrix3 {
    float M[3][3];
};

// Needs a unit quaternion, or the result also scales; EulerAngles normalises first.
Matrix3 ToMatrix(Quaternion q) {
    float x = q.X, y = q.Y, z = q.Z, w = q.W;
    return {{{1.f - 2.f * (y * y + z * z), 2.f * (x * y - w * z), 2.f * (x * z + w * y)},
             {2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z), 2.f * (y * z - w * x)},
             {2.f * (x * z - w * y), 2.f * (y * z + w * x), 1.f - 2.f * (x * x + y * y)}}};
}

// Rotation matrix (orthonormal columns) to quaternion, choosing the numerically largest term.
Quaternion FromMatrix(const Matrix3& m) {
    const auto& a = m.M;
    float trace = a[0][0] + a[1][1] + a[2][2];
    Quaternion q;
    if (trace > 0.f) {
        // s is 4w, since trace + 1 = 4w^2. For 90 degrees about y the trace is 1, s is 2.828, and
        // w and y both come out 0.7071.
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(a[2][1] - a[1][2]) / s, (a[0][2] - a[2][0]) / s, (a[1][0] - a[0][1]) / s, 0.25f * s};
    } else if (a[0][0] > a[1][1] && a[0][0] > a[2][2]) {
        // With trace <= 0, w^2 is at most 1/4, so the largest of x, y and z is at least 1/2 in
        // size and its s stays clear of zero.
        float s = std::sqrt(1.f + a[0][0] - a[1][1] - a[2][2]) * 2.f;
        q = {0.25f * s, (a[0][1] + a[1][0]) / s, (a[0][2] + a[2][0]) / s, (a[2][1] - a[1][2]) / s};
    } else if (a[1][1] > a[2][2]) {
        float s = std::sqrt(1.f + a[1][1] - a[0][0] - a[2][2]) * 2.f;
        q = {(a[0][1] + a[1][0]) / s, 0.25f * s, (a[1][2] + a[2][1]) / s, (a[0][2] - a[2][0]) / s};
    } else {
        float s = std::sqrt(1.f + a[2][2] - a[0][0] - a[1][1]) * 2.f;
        q = {(a[0][2] + a[2][0]) / s, (a[1][2] + a[2][1]) / s, 0.25f * s, (a[1][0] - a[0][1]) / s};
    }
    return Quaternion::Normalize(q);
}

float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and then becomes 270, while 450 becomes 90.
    float d = std::fmod(degrees, 360.f);
    if (d < 0.f) d += 360.f;
    // fmod of a tiny negative value can round up to exactly 360.
    return d >= 360.f ? 0.f : d;
}

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f, hz = z * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{Mathf::Sin(hx), 0.f, 0.f, Mathf::Cos(hx)};
    Quaternion qy{0.f, Mathf::Sin(hy), 0.f, Mathf::Cos(hy)};
    Quaternion qz{0.f, 0.f, Mathf::Sin(hz), Mathf::Cos(hz)};
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    // R = Ry * Rx * Rz: m12 = -sin x, m02 / m22 = tan y, m10 / m11 = tan z.
    Matrix3 m = ToMatrix(Normalize(*this));
    const auto& a = m.M;
    // Rounding can push this term just past 1, where Asin returns NaN.
    float sx = Mathf::Clamp(-a[1][2], -1.f, 1.f);
    float x = Mathf::Asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999995f) {
        y = Mathf::Atan2(a[0][2], a[2][2]);
        z = Mathf::Atan2(a[1][0], a[1][1]);
    } else {
        // Gimbal lock: only y ± z is defined; put it all in y.
        z = 0.f;
        // At x = 90, m01 and m00 are the sine and cosine of y - z; at -90, -m01 and m00 are those
        // of y + z. Euler(90, 30, 10) reads back as about (90, 20, 0).
        y = sx > 0.f ? Mathf::Atan2(a[0][1], a[0][0]) : Mathf::Atan2(-a[0][1], a[0][0]);
    }
    return {WrapDegrees(x * Mathf::Rad2Deg), WrapDegrees(y * Mathf::Rad2Deg), WrapDegrees(z * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n == Vector3::Zero()) return Identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = Mathf::Sin(half);
    return {n.X * s, n.Y * s, n.Z * s, Mathf::Cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 right = Vector3::Cross(upwards, f);
    if (right.SqrMagnitude() < 1e-12f) {
        // Up parallel to forward: any perpendicular up will do; take the one nearest world up.
        Vector3 fallback = std::fabs(f.Y) < 0.999f ? Vector3::Up() : Vector3::Forward();
        right = Vector3::Cross(fallback, f);
    }
    right.Normalize();
    Vector3 up = Vector3::Cross(f, right);
    Matrix3 m{{{right.X, up.X, f.X}, {right.Y, up.Y, f.Y}, {right.Z, up.Z, f.Z}}};
    return FromMatrix(m);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    float d = Vector3::Dot(a, b);
    // For opposite vectors c and 1 + d both vanish, so turn 180 degrees about an axis
    // perpendicular to a; Up replaces Right when a lies along x.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // |c| / (1 + d) is the tangent of half the angle, so normalising suffices. Right to Up: (0, 0,
    // 1, 1) becomes (0, 0, 0.7071, 0.7071).
    return Normalize({c.X, c.Y, c.Z, 1.f + d});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::fabs(Dot(Normalize(a), Normalize(b)));
    // Keeps a d above 1 away from Acos; separations below about 0.16 degrees read as exactly 0.
    if (d >= 1.f - 1e-6f) return 0.f;
    return 2.f * Mathf::Acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float n = std::sqrt(Dot(q, q));
    if (n < 1e-12f) return Identity();
    return {q.X / n, q.Y / n, q.Z / n, q.W / n};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = Normalize(a);
    b = Normalize(b);
    float d = Dot(a, b);
    if (d < 0.f) {
        // q and -q are the same rotation; flipping b selects the shorter arc.
        b = {-b.X, -b.Y, -b.Z, -b.W};
        d = -d;
    }
    float wa, wb;
    if (d > 0.9995f) {
        // Nearly the same rotation: linear blend, renormalised, avoids dividing by sin(~0).
        wa = 1.f - t;
        wb = t;
    } else {
        float theta = Mathf::Acos(d);
        float s = Mathf::Sin(theta);
        // d <= 0.9995 keeps s above 0.03. With theta at 45 degrees and t = 0.5, both weights are
        // 0.3827 / 0.7071 = 0.5412.
        wa = Mathf::Sin((1.f - t) * theta) / s;
        wb = Mathf::Sin(t * theta) / s;
    }
    return Normalize({a.X * wa + b.X * wb, a.Y * wa + b.Y * wb, a.Z * wa + b.Z * wb, a.W * wa + b.W * wb});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.f) return to;
    // The clamp prevents overshoot: 90 degrees apart, a step of 30 gives t = 1/3 and a step of 120
    // gives 1.
    return SlerpUnclamped(from, to, Mathf::Clamp01(maxDegreesDelta / angle));
}

std::string Quaternion::ToString() const { return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", X, Y, Z, W); }

} // namespace engine
