#pragma once
// The enumerations of the level data, authored by member name.
#include "engine/content/EnumNames.h"

namespace Tumblewick::Level::Data {

enum class LevelGoalType { ReachEnd = 0, CollectItem = 1 };
TW_ENUM(LevelGoalType, ReachEnd, CollectItem);

// Default: eligible segments are tried in authored order; Random: in an order shuffled once per build.
enum class SegmentsSortMode { Default = 0, Random = 1 };
TW_ENUM(SegmentsSortMode, Default, Random);

enum class CurveDirection { None = 0, Left = 1, Right = 2 };
TW_ENUM(CurveDirection, None, Left, Right);

enum class PathTypes { Main = 0, Side = 1, Bonus = 2 };
TW_ENUM(PathTypes, Main, Side, Bonus);

enum class CurveTypes { None = 0, Hill = 1, Side = 2 };
TW_ENUM(CurveTypes, None, Hill, Side);

enum class BonusPathType { None = 0, Motorcycle = 1 };
TW_ENUM(BonusPathType, None, Motorcycle);

} // namespace Tumblewick::Level::Data
