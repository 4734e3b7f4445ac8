#pragma once
// Float helpers with the conventions the game's arithmetic expects: angles in degrees,
// interpolation clamped unless named Unclamped, and float-to-int conversions that never hit
// undefined behaviour (NaN gives 0, out-of-range values saturate).
//
// The trigonometric functions (radians) are our own, not the C library's: they evaluate in double
// with plain + - * / and sqrt (all correctly rounded by IEEE 754) and round once to float, so they
// give the same bits on every machine and library version (built with -ffp-contract=off, never
// fast-math). Each result is within one ulp of the correctly rounded one. Gameplay uses these.
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.f;
    static constexpr float Rad2Deg = 180.f / PI;
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.f, 1.f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to 0..1; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.f;
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }

    // Equal within a relative tolerance of 1e-6 (or a few denormals near zero).
    static bool Approximately(float a, float b) {
        float scale = std::fmax(std::fabs(a), std::fabs(b));
        return std::fabs(b - a) < std::fmax(1e-6f * scale, Epsilon * 8.f);
    }

    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.f ? 1.f : -1.f; }
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
    // Shortest signed difference between two angles in degrees, in [-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.f);
        return delta > 180.f ? delta - 360.f : delta;
    }

    static float Sin(float radians);
    static float Cos(float radians);
    static float Tan(float radians);
    // NaN outside [-1, 1].
    static float Asin(float f);
    static float Acos(float f);
    static float Atan(float f);
    // The angle of (x, y) in [-PI, PI], with the C library's conventions for zeros and infinities.
    static float Atan2(float y, float x);
    // 2 to the power x.
    static float Exp2(float x);

    // Truncation toward zero, as a C# (int) cast of an in-range value; NaN gives 0 and values
    // beyond the int range saturate.
    static int TruncateToInt(float f) { return SaturateToInt(std::trunc(f)); }
    static int FloorToInt(float f) { return SaturateToInt(std::floor(f)); }
    static int CeilToInt(float f) { return SaturateToInt(std::ceil(f)); }
    // Halves go to the even neighbour.
    static int RoundToInt(float f) { return SaturateToInt(std::nearbyint(f)); }
    static float Round(float f) { return std::nearbyint(f); }

private:
    static int SaturateToInt(float whole) {
        if (std::isnan(whole)) return 0;
        // 2^31 is exactly representable; anything at or above it is out of range.
        if (whole >= 2147483648.f) return std::numeric_limits<int>::max();
        if (whole < -2147483648.f) return std::numeric_limits<int>::min();
        return static_cast<int>(whole);
    }
};

} // namespace engine
