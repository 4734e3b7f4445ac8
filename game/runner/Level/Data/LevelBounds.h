#pragma once
// The largest level the content checks let through, so that a level that loads builds in bounded
// time and memory and every row, layer and offset of its build fits an int with room to spare.
//
// The built-in levels have 5 and 7 slots, 190 and 280 rows, 2 layers and about 25 placements per
// 40 rows. A level of 20,000 rows (half an hour at the built-in speeds) takes about 50 MB beside the
// game; its collision grid at 16 layers 16 MB. Each bound is many times what a real level needs.
namespace Tumblewick::Level::Data::LevelBounds {

// Layers above the hole level that a block may use (its LayersCount).
inline constexpr int MaxLayers = 16;
// Rows of a level, the most that any choice of its segments may build; no block, segment,
// obstacle size or authored row reaches further.
inline constexpr int MaxRows = 20000;
// Obstacles and collectables that any choice of a level's segments may place.
inline constexpr int MaxPlacements = 40000;
// Segment slots of a level, and segments it may choose from.
inline constexpr int MaxSlots = 500;
inline constexpr int MaxSegments = 500;

} // namespace Tumblewick::Level::Data::LevelBounds
