/*
 * A plain value type for colours, with named constants, blending, comparison and arithmetic
 * channel by channel. Results are not clamped, so sums and products may leave the nominal range.
 */
#pragma once
// A colour as four float channels, nominally 0..1.
#include "engine/math/Mathf.h"

#include <cmath>
#include <string>

namespace engine {

struct Color {
    float R = 0.f;
    float G = 0.f;
    float B = 0.f;
    float A = 1.f;

    constexpr Color() = default;
    // Alpha defaults to 1, so three values give an opaque colour.
    constexpr Color(float r, float g, float b, float a = 1.f) : R(r), G(g), B(b), A(a) {}

    static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
    static constexpr Color Red() { return {1.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Green() { return {0.f, 1.f, 0.f, 1.f}; }
    static constexpr Color Blue() { return {0.f, 0.f, 1.f, 1.f}; }
    static constexpr Color Yellow() { return {1.f, 0.92156863f, 0.015686275f, 1.f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.f}; }

    // Clamping t keeps the result between a and b: from 0 to 1, a t of 0.25 gives 0.25 and a t of
    // 3 gives 1.
    static constexpr Color Lerp(Color a, Color b, float t) {
        t = Mathf::Clamp01(t);
        return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
    }
    // The tolerance holds for each channel separately, its edge included; a NaN channel makes the
    // result false.
    static bool Approximately(Color a, Color b, float tolerance = 1e-5f) {
        return std::fabs(a.R - b.R) <= tolerance && std::fabs(a.G - b.G) <= tolerance &&
               std::fabs(a.B - b.B) <= tolerance && std::fabs(a.A - b.A) <= tolerance;
    }

    constexpr Color operator+(Color o) const { return {R + o.R, G + o.G, B + o.B, A + o.A}; }
    constexpr Color operator-(Color o) const { return {R - o.R, G - o.G, B - o.B, A - o.A}; }
    constexpr Color operator*(Color o) const { return {R * o.R, G * o.G, B * o.B, A * o.A}; }
    // Alpha is scaled too: white times 0.5 has alpha 0.5.
    constexpr Color operator*(float s) const { return {R * s, G * s, B * s, A * s}; }
    constexpr bool operator==(const Color&) const = default;

    // "RGBA(r.rrr, g.ggg, b.bbb, a.aaa)"
    std::string ToString() const;
};

} // namespace engine
