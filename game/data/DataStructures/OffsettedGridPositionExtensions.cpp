/*
 * Turns grid positions into spans, vectors and boxes, and measures how deeply two of them overlap
 * along the track. Overlap depth and the debug box start from the centred span of ToMinMaxZ, while
 * the containment test goes through ToBounds, whose box starts at Z itself. The functions hold no
 * state and take their arguments by value, so they can be called in any order.
 */
#include "game/data/DataStructures/OffsettedGridPositionExtensions.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Tumblewick::DataStructures {

engine::Vector2 OffsettedGridPositionExtensions::ToMinMaxZ(OffsettedGridPosition a) {
    // Half of the length beyond one row goes before Z: with Z 4 and ZLength 3 the span is 3 to 6,
    // centred on 4.5, and with ZLength 1 it starts at Z.
    const float min = a.Z + (1.f - a.ZLength) * 0.5f;
    return {min, min + a.ZLength};
}

engine::Vector3 OffsettedGridPositionExtensions::ToVector3(OffsettedGridPosition offsettedGridPosition) {
    return {static_cast<float>(offsettedGridPosition.Lane), static_cast<float>(offsettedGridPosition.YLevel),
            offsettedGridPosition.Z};
}

engine::Vector3Int OffsettedGridPositionExtensions::ToVector3Int(OffsettedGridPosition offsettedGridPosition) {
    return {offsettedGridPosition.Lane, offsettedGridPosition.YLevel,
            engine::Mathf::TruncateToInt(offsettedGridPosition.Z)};
}

OffsettedGridPosition OffsettedGridPositionExtensions::ToOffsettedGridPosition(engine::Vector3Int gridPosition,
                                                                               float zOffset, float zLength) {
    return {gridPosition.X, gridPosition.Y, static_cast<float>(gridPosition.Z) + zOffset, zLength};
}

bool OffsettedGridPositionExtensions::Contains(OffsettedGridPosition offsettedGridPosition, engine::Vector3 point) {
    return ToBounds(offsettedGridPosition).Contains(point);
}

engine::Bounds OffsettedGridPositionExtensions::ToBounds(OffsettedGridPosition p) {
    const engine::Vector3 center(static_cast<float>(p.Lane), static_cast<float>(p.YLevel) + 0.5f, p.Z + p.ZLength * 0.5f);
    engine::Bounds bounds;
    bounds.Center = center;
    // Extents are half sizes, unlike the full size handed to the constructor in CubeWith2Corners.
    bounds.Extents = engine::Vector3(0.5f, 0.5f, p.ZLength * 0.5f);
    return bounds;
}

float OffsettedGridPositionExtensions::GetOverlappingDelta(OffsettedGridPosition aPosition,
                                                           OffsettedGridPosition bPosition) {
    if (aPosition.Lane != bPosition.Lane || aPosition.YLevel != bPosition.YLevel) return 0.f;
    const engine::Vector2 a = ToMinMaxZ(aPosition);
    const engine::Vector2 b = ToMinMaxZ(bPosition);
    // Spans 0..3 and 2..4 give 3 - 2 = 1; separate spans 0..1 and 2..3 give -1, which the floor
    // below turns into 0.
    const float d = a.X < b.X ? a.Y - b.X : b.Y - a.X;
    return d > 0.f ? d : 0.f; // NaN compares false and gives 0
}

engine::Bounds OffsettedGridPositionExtensions::GizmoBox(OffsettedGridPosition position, float height) {
    const engine::Vector2 span = ToMinMaxZ(position);
    const float lane = static_cast<float>(position.Lane);
    const float level = static_cast<float>(position.YLevel);
    return CubeWith2Corners({lane + 0.5f, level, span.X}, {lane - 0.5f, level + height, span.Y});
}

engine::Bounds OffsettedGridPositionExtensions::CubeWith2Corners(engine::Vector3 corner1, engine::Vector3 corner2) {
    const engine::Vector3 center = (corner1 + corner2) * 0.5f;
    // The absolute values let corners come in any order; GizmoBox passes the lower level first,
    // which would otherwise give a negative height.
    const engine::Vector3 size(std::fabs(corner1.X - corner2.X), std::fabs(corner1.Y - corner2.Y),
                               std::fabs(corner1.Z - corner2.Z));
    return engine::Bounds(center, size);
}

} // namespace Tumblewick::DataStructures
