#pragma once
// Spans, boxes, vectors and overlap depths of grid positions.
//
// Two spans along the track exist side by side:
// - the centred span of ToMinMaxZ: length ZLength centred on Z + 0.5 (ToMinMaxZ, GetOverlappingDelta,
//   GizmoBox);
// - the box span of Contains: Z .. Z + ZLength.
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "game/data/DataStructures/OffsettedGridPosition.h"

namespace Tumblewick::DataStructures {

class OffsettedGridPositionExtensions {
public:
    // (min, max) with min = Z + (1 - ZLength) * 0.5 and max = min + ZLength.
    static engine::Vector2 ToMinMaxZ(OffsettedGridPosition a);
    // (Lane, YLevel, Z).
    static engine::Vector3 ToVector3(OffsettedGridPosition offsettedGridPosition);
    // (Lane, YLevel, Z truncated toward zero); NaN gives 0, values beyond int saturate.
    static engine::Vector3Int ToVector3Int(OffsettedGridPosition offsettedGridPosition);
    // The cell (x, y, z) at z + zOffset, with the given length.
    static OffsettedGridPosition ToOffsettedGridPosition(engine::Vector3Int gridPosition, float zOffset,
                                                         float zLength = 1.f);
    // Whether the point lies in the box of size (1, 1, ZLength) over Lane, YLevel..YLevel+1,
    // Z..Z+ZLength; points on a face count as inside.
    static bool Contains(OffsettedGridPosition offsettedGridPosition, engine::Vector3 point);

    // Overlap depth along the track, 0 unless the lanes and levels are equal: the distance from the
    // later centred span's start to the earlier one's end, floored at 0 (NaN gives 0). With equal
    // starts it is b's length. When the later span lies wholly inside the earlier one the result runs
    // to the earlier span's end, so it exceeds the overlap (0..3 and 1..2 give 2).
    static float GetOverlappingDelta(OffsettedGridPosition aPosition, OffsettedGridPosition bPosition);

    // The debug box of a position: between the corners (Lane + 0.5, YLevel, min) and
    // (Lane - 0.5, YLevel + height, max), min and max from ToMinMaxZ.
    static engine::Bounds GizmoBox(OffsettedGridPosition position, float height = 1.f);

private:
    static engine::Bounds ToBounds(OffsettedGridPosition offsettedGridPosition);
    // Centre the midpoint of the corners, size their absolute difference on each axis.
    static engine::Bounds CubeWith2Corners(engine::Vector3 corner1, engine::Vector3 corner2);
};

} // namespace Tumblewick::DataStructures
