#pragma once
// A position on the track grid: a lane across the track, a height level, a distance along the track
// in rows and the length along the track it occupies. The world point is (Lane, YLevel, Z); across
// the track it covers Lane - 0.5 .. Lane + 0.5 and vertically YLevel .. YLevel + 1. Along the track
// see OffsettedGridPositionExtensions: the centred span of ToMinMaxZ and the box span of Contains
// agree only when ZLength is 1.
//
// A plain value passed by value in the per-step code; nothing here allocates but ToString.
#include <cstdint>
#include <string>

namespace Tumblewick::DataStructures {

struct OffsettedGridPosition {
    std::int32_t Lane = 0;
    std::int32_t YLevel = 0;
    float Z = 0.f;
    float ZLength = 0.f;

    constexpr OffsettedGridPosition() = default;
    constexpr OffsettedGridPosition(std::int32_t lane, std::int32_t yLevel, float z, float zLength = 1.f)
        : Lane(lane), YLevel(yLevel), Z(z), ZLength(zLength) {}

    // Unit steps: Z and ZLength 0, so adding one moves a lane or a level and keeps the span.
    static constexpr OffsettedGridPosition Up() { return {0, 1, 0.f, 0.f}; }
    static constexpr OffsettedGridPosition Down() { return {0, -1, 0.f, 0.f}; }
    static constexpr OffsettedGridPosition Left() { return {-1, 0, 0.f, 0.f}; }
    static constexpr OffsettedGridPosition Right() { return {1, 0, 0.f, 0.f}; }

    // All four fields add (or subtract), the length too. Integer fields wrap on overflow.
    friend constexpr OffsettedGridPosition operator+(OffsettedGridPosition a, OffsettedGridPosition b) {
        return {Wrap(std::uint32_t(a.Lane) + std::uint32_t(b.Lane)), Wrap(std::uint32_t(a.YLevel) + std::uint32_t(b.YLevel)),
                a.Z + b.Z, a.ZLength + b.ZLength};
    }
    friend constexpr OffsettedGridPosition operator-(OffsettedGridPosition a, OffsettedGridPosition b) {
        return {Wrap(std::uint32_t(a.Lane) - std::uint32_t(b.Lane)), Wrap(std::uint32_t(a.YLevel) - std::uint32_t(b.YLevel)),
                a.Z - b.Z, a.ZLength - b.ZLength};
    }

    constexpr bool operator==(const OffsettedGridPosition&) const = default;

    // "(Lane, YLevel, Z with two decimals) (ZLength with one decimal)", e.g. "(2, 1, 12.50) (1.0)".
    std::string ToString() const;

private:
    static constexpr std::int32_t Wrap(std::uint32_t value) { return static_cast<std::int32_t>(value); }
};

} // namespace Tumblewick::DataStructures
