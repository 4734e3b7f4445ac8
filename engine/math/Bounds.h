#pragma once
// An axis-aligned box: a centre and half sizes. Containment counts the faces as inside; a NaN
// coordinate is never inside.
#include "engine/math/Vector3.h"

#include <string>

namespace engine {

struct Bounds {
    Vector3 Center;
    Vector3 Extents;

    constexpr Bounds() = default;
    // `size` is the full size; the extents are half of it.
    constexpr Bounds(Vector3 center, Vector3 size) : Center(center), Extents(size * 0.5f) {}

    constexpr Vector3 Size() const { return Extents * 2.f; }
    constexpr Vector3 Min() const { return Center - Extents; }
    constexpr Vector3 Max() const { return Center + Extents; }
    constexpr void SetMinMax(Vector3 min, Vector3 max) {
        Extents = (max - min) * 0.5f;
        Center = min + Extents;
    }

    constexpr bool Contains(Vector3 p) const {
        Vector3 lo = Min(), hi = Max();
        return p.X >= lo.X && p.X <= hi.X && p.Y >= lo.Y && p.Y <= hi.Y && p.Z >= lo.Z && p.Z <= hi.Z;
    }
    // Boxes that touch on a face intersect.
    constexpr bool Intersects(const Bounds& o) const {
        Vector3 a = Min(), b = Max(), c = o.Min(), d = o.Max();
        return a.X <= d.X && b.X >= c.X && a.Y <= d.Y && b.Y >= c.Y && a.Z <= d.Z && b.Z >= c.Z;
    }
    constexpr void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }
    constexpr void Encapsulate(const Bounds& o) {
        SetMinMax(Vector3::Min(Min(), o.Min()), Vector3::Max(Max(), o.Max()));
    }
    // Grows the full size by `amount` on every axis.
    constexpr void Expand(float amount) { Extents += Vector3(amount, amount, amount) * 0.5f; }

    constexpr bool operator==(const Bounds&) const = default;

    // "Center: (..), Extents: (..)"
    std::string ToString() const { return "Center: " + Center.ToString() + ", Extents: " + Extents.ToString(); }
};

} // namespace engine
