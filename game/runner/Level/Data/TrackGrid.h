#pragma once
// The track grid shared by the runner: lanes 0..PathWidth-1 are world x, layers are world y with
// HoleLevel the level of holes below the ground, rows are world z; one unit each.
namespace Tumblewick::Level::Data::TrackGrid {

inline constexpr int PathWidth = 3;
inline constexpr int HoleLevel = -1;

constexpr bool IsLane(int lane) { return lane >= 0 && lane < PathWidth; }

} // namespace Tumblewick::Level::Data::TrackGrid
