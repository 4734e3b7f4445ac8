#pragma once
// An axis-aligned 2-D rectangle: a position (its minimum corner) and a size. Used for UI rectangles
// and for pixel regions of textures (origin at the bottom-left).
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
    float X = 0.f;
    float Y = 0.f;
    float Width = 0.f;
    float Height = 0.f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : X(x), Y(y), Width(width), Height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : X(position.X), Y(position.Y), Width(size.X), Height(size.Y) {}

    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return Width < 0.f ? X + Width : X; }
    constexpr float YMin() const { return Height < 0.f ? Y + Height : Y; }
    constexpr float XMax() const { return Width < 0.f ? X : X + Width; }
    constexpr float YMax() const { return Height < 0.f ? Y : Y + Height; }
    constexpr Vector2 Position() const { return {X, Y}; }
    constexpr Vector2 Size() const { return {Width, Height}; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr Vector2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }

    // The minimum edges count as inside, the maximum ones do not.
    constexpr bool Contains(Vector2 point) const {
        return point.X >= XMin() && point.X < XMax() && point.Y >= YMin() && point.Y < YMax();
    }

    constexpr bool operator==(const Rect&) const = default;

    // "(x:0.00, y:0.00, width:0.00, height:0.00)"
    std::string ToString() const;
};

} // namespace engine
