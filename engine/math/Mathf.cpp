#include "engine/math/Mathf.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

// Only + - * / and sqrt below: IEEE 754 rounds each of them correctly, so the results are the same
// on every conforming machine. The C library's trigonometry is not specified to the last bit and
// differs between versions; none of it is called here.
namespace engine {
namespace {

constexpr double kPi = 3.141592653589793238462643383279502884;
constexpr double kHalfPi = kPi / 2;
constexpr float kQuarterPiF = 0.785398185f; // the float nearest pi/4, just above it
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The bits of 2/pi after the binary point, most significant first, behind two zero words so that a
// window may start before the point (inputs below 1 need bits of weight 2 and 1, which are zero).
constexpr std::uint32_t kTwoOverPi[] = {0,          0,          0xA2F9836E, 0x4E441529, 0xFC2757D1,
                                        0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561};

using U128 = unsigned __int128;
using I128 = __int128;

// 32 bits of the table starting at bit `index` (bit 0 is the top bit of the first word).
std::uint32_t TwoOverPiBits(int index) {
    const int word = index / 32, shift = index % 32;
    const std::uint32_t high = kTwoOverPi[word] << shift;
    const std::uint32_t low = shift == 0 ? 0u : kTwoOverPi[word + 1] >> (32 - shift);
    return high | low;
}

struct Reduced {
    int Quadrant; // x = (4k + Quadrant) * pi/2 + R
    double R;     // |R| <= pi/4
};

// Exact reduction of a finite float ax >= pi/4 by pi/2 (Payne and Hanek): ax = m * 2^e with m a
// 24-bit integer, and ax * 2/pi = m * sum(b_i * 2^(e - i)). Bits with i < e - 1 only add multiples
// of 4, which change no quadrant, so 96 bits of 2/pi from i = e - 1 on, times m, give the quadrant
// and 94 bits of fraction; the bits left out weigh less than 2^-70. Cody-Waite with a split pi/2
// would be cheaper but loses accuracy for large arguments.
Reduced ReduceByHalfPi(float ax) {
    const auto bits = std::bit_cast<std::uint32_t>(ax);
    const int e = static_cast<int>(bits >> 23) - 150;
    const std::uint32_t m = (bits & 0x7FFFFFu) | 0x800000u;
    const int first = e - 1 + 63; // bit i of 2/pi sits at table bit i + 63
    const U128 window = (U128(TwoOverPiBits(first)) << 64) | (U128(TwoOverPiBits(first + 32)) << 32) |
                        U128(TwoOverPiBits(first + 64));
    const U128 product = window * m; // (ax * 2/pi mod 4) * 2^94
    int quadrant = static_cast<int>(product >> 94) & 3;
    I128 fraction = static_cast<I128>(product & ((U128(1) << 94) - 1));
    if (fraction >= (I128(1) << 93)) { // round to the nearest quadrant: fraction in [-1/2, 1/2)
        fraction -= I128(1) << 94;
        quadrant = (quadrant + 1) & 3;
    }
    return {quadrant, static_cast<double>(fraction) * 0x1p-94 * kHalfPi};
}

// Horner's rule, highest coefficient first.
template <std::size_t N>
double Polynomial(double x, const double (&coefficients)[N]) {
    double p = coefficients[0];
    for (std::size_t i = 1; i < N; ++i) p = p * x + coefficients[i];
    return p;
}

// Taylor series on |r| <= pi/4: the first term left out is below 2^-54 of the result.
// sin r = r + r^3 * P(r^2), cos r = 1 + r^2 * Q(r^2).
constexpr double kSinSeries[] = {-1.0 / 1307674368000.0, 1.0 / 6227020800.0, -1.0 / 39916800.0, 1.0 / 362880.0,
                                 -1.0 / 5040.0,          1.0 / 120.0,        -1.0 / 6.0};
constexpr double kCosSeries[] = {1.0 / 20922789888000.0, -1.0 / 87178291200.0, 1.0 / 479001600.0, -1.0 / 3628800.0,
                                 1.0 / 40320.0,          -1.0 / 720.0,         1.0 / 24.0,        -0.5};

double SinKernel(double r) {
    const double r2 = r * r;
    return r + r * r2 * Polynomial(r2, kSinSeries);
}

double CosKernel(double r) { return 1.0 + r * r * Polynomial(r * r, kCosSeries); }

// sin((4k + quadrant) * pi/2 + r).
double SinInQuadrant(int quadrant, double r) {
    switch (quadrant & 3) {
        case 0: return SinKernel(r);
        case 1: return CosKernel(r);
        case 2: return -SinKernel(r);
        default: return -CosKernel(r);
    }
}

// atan(t) for 0 <= t <= 1. Three half-angle steps, tan(a/2) = t / (1 + sqrt(1 + t^2)), bring t
// below tan(pi/32) ~ 0.098, where the series t + t^3 * A(t^2) up to t^19 leaves out less than 2^-60.
constexpr double kAtanSeries[] = {-1.0 / 19.0, 1.0 / 17.0, -1.0 / 15.0, 1.0 / 13.0, -1.0 / 11.0,
                                  1.0 / 9.0,   -1.0 / 7.0, 1.0 / 5.0,   -1.0 / 3.0};

double AtanUnit(double t) {
    for (int i = 0; i < 3; ++i) t = t / (1.0 + std::sqrt(1.0 + t * t));
    const double t2 = t * t;
    return 8.0 * (t + t * t2 * Polynomial(t2, kAtanSeries));
}

// atan2 with the C library's results for zeros, infinities and NaN.
double Atan2Exact(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const bool negativeX = std::signbit(x);
    const double ax = std::fabs(x), ay = std::fabs(y);
    double angle;
    if (ay == 0.0)
        angle = negativeX ? kPi : 0.0;
    else if (ax == 0.0)
        angle = kHalfPi;
    else if (std::isinf(ax))
        angle = std::isinf(ay) ? (negativeX ? 0.75 * kPi : 0.25 * kPi) : (negativeX ? kPi : 0.0);
    else if (std::isinf(ay))
        angle = kHalfPi;
    else {
        angle = ay <= ax ? AtanUnit(ay / ax) : kHalfPi - AtanUnit(ax / ay);
        if (negativeX) angle = kPi - angle;
    }
    return std::signbit(y) ? -angle : angle;
}

} // namespace

float Mathf::Sin(float radians) {
    if (!std::isfinite(radians)) return kNaN;
    const float ax = std::fabs(radians);
    if (ax <= kQuarterPiF) return radians == 0.f ? radians : static_cast<float>(SinKernel(radians));
    const Reduced reduced = ReduceByHalfPi(ax);
    const double s = SinInQuadrant(reduced.Quadrant, reduced.R);
    return static_cast<float>(radians < 0.f ? -s : s);
}

float Mathf::Cos(float radians) {
    if (!std::isfinite(radians)) return kNaN;
    const float ax = std::fabs(radians);
    if (ax <= kQuarterPiF) return static_cast<float>(CosKernel(ax));
    const Reduced reduced = ReduceByHalfPi(ax);
    return static_cast<float>(SinInQuadrant(reduced.Quadrant + 1, reduced.R));
}

float Mathf::Tan(float radians) {
    if (!std::isfinite(radians)) return kNaN;
    if (radians == 0.f) return radians;
    const float ax = std::fabs(radians);
    Reduced reduced{0, ax};
    if (ax > kQuarterPiF) reduced = ReduceByHalfPi(ax);
    const double s = SinInQuadrant(reduced.Quadrant, reduced.R);
    const double c = SinInQuadrant(reduced.Quadrant + 1, reduced.R);
    return static_cast<float>(radians < 0.f ? -s / c : s / c);
}

float Mathf::Asin(float f) {
    if (!(std::fabs(f) <= 1.f)) return kNaN;
    const double x = f;
    return static_cast<float>(Atan2Exact(x, std::sqrt((1.0 - x) * (1.0 + x))));
}

float Mathf::Acos(float f) {
    if (!(std::fabs(f) <= 1.f)) return kNaN;
    const double x = f;
    return static_cast<float>(Atan2Exact(std::sqrt((1.0 - x) * (1.0 + x)), x));
}

float Mathf::Atan(float f) { return static_cast<float>(Atan2Exact(f, 1.0)); }

float Mathf::Atan2(float y, float x) { return static_cast<float>(Atan2Exact(y, x)); }

float Mathf::Exp2(float x) {
    if (x != x) return x;
    if (x >= 128.f) return std::numeric_limits<float>::infinity();
    if (x < -150.f) return 0.f;
    // 2^x = 2^n * e^(f ln 2) with n = floor(x), f in [0, 1); the Taylor series of e^r on r < ln 2 to
    // degree 17 leaves out less than 2^-60. Only exact scaling and basic operations, so every machine
    // gives the same bits.
    static constexpr double kExpSeries[] = {
        1.0 / 355687428096000.0, 1.0 / 20922789888000.0, 1.0 / 1307674368000.0, 1.0 / 87178291200.0,
        1.0 / 6227020800.0,      1.0 / 479001600.0,      1.0 / 39916800.0,      1.0 / 3628800.0,
        1.0 / 362880.0,          1.0 / 40320.0,          1.0 / 5040.0,          1.0 / 720.0,
        1.0 / 120.0,             1.0 / 24.0,             1.0 / 6.0,             1.0 / 2.0,
        1.0,                     1.0};
    const double n = std::floor(static_cast<double>(x));
    const double r = (static_cast<double>(x) - n) * 0.6931471805599453;
    return static_cast<float>(std::ldexp(Polynomial(r, kExpSeries), static_cast<int>(n)));
}

} // namespace engine
