/*
 * Turns progress into an eased value, one formula per curve. Evaluate settles both ends first,
 * then picks the formula. The power and bounce curves share helpers: one direction is the other
 * mirrored, and InOut joins two half-size copies. Nothing is remembered between calls.
 */
#include "engine/tween/Ease.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float Pi = std::numbers::pi_v<float>;
constexpr float BackOvershoot = 1.70158f;

// Four parabolas of the same steepness, each shifted to its own stretch of t and lifted so that
// neighbours meet at 1. At t = 0.5 the second applies: t becomes about -0.0455 and the result is
// about 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InPow(float t, int p) {
    float r = 1.f;
    for (int i = 0; i < p; ++i) r *= t;
    return r;
}
float OutPow(float t, int p) { return 1.f - InPow(1.f - t, p); }
// Each half is a full curve at half size, meeting at 0.5: with p = 2, t = 0.25 gives 0.125 and t =
// 0.75 gives 0.875.
float InOutPow(float t, int p) {
    return t < 0.5f ? InPow(2.f * t, p) / 2.f : 1.f - InPow(-2.f * t + 2.f, p) / 2.f;
}
} // namespace

float Evaluate(Ease ease, float t) {
    // Exact ends matter because some formulas miss them: InExpo at 0 would give 2^-10, about
    // 0.001, and a tween would not start on its start value.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
    // Goes one call deep, since DefaultEase is a real curve; with DefaultEase set to Unset it
    // would never return.
    case Ease::Unset: return Evaluate(DefaultEase, t);
    case Ease::Linear: return t;
    case Ease::InSine: return 1.f - Mathf::Cos(t * Pi / 2.f);
    case Ease::OutSine: return Mathf::Sin(t * Pi / 2.f);
    case Ease::InOutSine: return -(Mathf::Cos(Pi * t) - 1.f) / 2.f;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    case Ease::InExpo: return Mathf::Exp2(10.f * t - 10.f);
    case Ease::OutExpo: return 1.f - Mathf::Exp2(-10.f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? Mathf::Exp2(20.f * t - 10.f) / 2.f : (2.f - Mathf::Exp2(-20.f * t + 10.f)) / 2.f;
    case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc: return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                        : (std::sqrt(1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f)) + 1.f) / 2.f;
    case Ease::InElastic:
        return -Mathf::Exp2(10.f * t - 10.f) * Mathf::Sin((t * 10.f - 10.75f) * (2.f * Pi / 3.f));
    case Ease::OutElastic:
        return Mathf::Exp2(-10.f * t) * Mathf::Sin((t * 10.f - 0.75f) * (2.f * Pi / 3.f)) + 1.f;
    case Ease::InOutElastic: {
        constexpr float c = 2.f * Pi / 4.5f;
        return t < 0.5f ? -(Mathf::Exp2(20.f * t - 10.f) * Mathf::Sin((20.f * t - 11.125f) * c)) / 2.f
                        : Mathf::Exp2(-20.f * t + 10.f) * Mathf::Sin((20.f * t - 11.125f) * c) / 2.f + 1.f;
    }
    // Dips below 0 before rising: t = 0.5 gives about -0.088. Callers must accept values outside
    // 0..1 from the Back and Elastic curves.
    case Ease::InBack: return t * t * ((BackOvershoot + 1.f) * t - BackOvershoot);
    case Ease::OutBack: {
        float u = t - 1.f;
        return u * u * ((BackOvershoot + 1.f) * u + BackOvershoot) + 1.f;
    }
    case Ease::InOutBack: {
        constexpr float c = BackOvershoot * 1.525f;
        return t < 0.5f ? (4.f * t * t * ((c + 1.f) * 2.f * t - c)) / 2.f
                        : ((2.f * t - 2.f) * (2.f * t - 2.f) * ((c + 1.f) * (t * 2.f - 2.f) + c) + 2.f) / 2.f;
    }
    case Ease::InBounce: return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    }
    return t;
}

} // namespace engine
