/*
 * Holds three int components and works on them one by one, with no range checks of its own. Float
 * vectors come in through four conversions that leave each component to Mathf and differ in how
 * they round; ToVector3 goes the other way.
 */
#pragma once
// An integer 3-vector (grid cells). Conversions from floats go through the saturating helpers.
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine {

struct Vector3Int {
    int X = 0;
    int Y = 0;
    int Z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x, int y, int z = 0) : X(x), Y(y), Z(z) {}

    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
    static constexpr Vector3Int One() { return {1, 1, 1}; }
    static constexpr Vector3Int Up() { return {0, 1, 0}; }
    static constexpr Vector3Int Down() { return {0, -1, 0}; }

    static Vector3Int FloorToInt(Vector3 v) {
        return {Mathf::FloorToInt(v.X), Mathf::FloorToInt(v.Y), Mathf::FloorToInt(v.Z)};
    }
    static Vector3Int CeilToInt(Vector3 v) { return {Mathf::CeilToInt(v.X), Mathf::CeilToInt(v.Y), Mathf::CeilToInt(v.Z)}; }
    static Vector3Int RoundToInt(Vector3 v) {
        return {Mathf::RoundToInt(v.X), Mathf::RoundToInt(v.Y), Mathf::RoundToInt(v.Z)};
    }
    // Toward zero, as a C# (int) cast per component.
    static Vector3Int TruncateToInt(Vector3 v) {
        // For -1.7 this gives -1, where FloorToInt gives -2.
        return {Mathf::TruncateToInt(v.X), Mathf::TruncateToInt(v.Y), Mathf::TruncateToInt(v.Z)};
    }

    constexpr Vector3 ToVector3() const {
        // A float holds every integer exactly only up to 2^24 in magnitude, so 16777217 turns into
        // 16777216.
        return {static_cast<float>(X), static_cast<float>(Y), static_cast<float>(Z)};
    }

    // Results must fit in int: this is plain signed arithmetic, and overflow is undefined.
    constexpr Vector3Int operator+(Vector3Int o) const { return {X + o.X, Y + o.Y, Z + o.Z}; }
    constexpr Vector3Int operator-(Vector3Int o) const { return {X - o.X, Y - o.Y, Z - o.Z}; }
    constexpr Vector3Int operator-() const { return {-X, -Y, -Z}; }
    constexpr Vector3Int operator*(int s) const { return {X * s, Y * s, Z * s}; }
    // Built on operator+, so the two forms cannot drift apart.
    constexpr Vector3Int& operator+=(Vector3Int o) { return *this = *this + o; }
    constexpr Vector3Int& operator-=(Vector3Int o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3Int&) const = default;

    // "(x, y, z)"
    std::string ToString() const;
};

} // namespace engine
