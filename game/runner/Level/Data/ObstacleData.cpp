/*
 * Binds and checks the obstacle kinds. The Validate of a group, a triggerable obstacle and a
 * ferret calls ObstacleData::Validate first and then adds its own rules, so a change to the base
 * checks reaches them as well. IsPlaceable lets the shared check treat a group differently from
 * data that a cell places directly.
 */
#include "game/runner/Level/Data/ObstacleData.h"

#include <cmath>
#include <utility>

#include "engine/content/Registration.h"
#include "engine/math/MathCodecs.h"
#include "game/runner/Level/Data/ContentChecks.h"
#include "game/runner/Level/Data/GameAction.h"
#include "game/runner/Level/Data/LevelBounds.h"
#include "game/runner/Level/Data/TrackGrid.h"

namespace Tumblewick::Level::Data {

namespace {
// Room for float rounding in the sum: weights of 0.33, 0.33 and 0.33 sum to 0.99 and are warned
// about, while a sum of 1.00001 passes.
constexpr float WeightSumTolerance = 1e-4f;
}

void ObstacleData::Describe(engine::content::Fields<ObstacleData>& f) {
    f.Base<RunObjectData>();
    f.Field("ColliderSize", &ObstacleData::_colliderSize);
    f.Field("ColliderZOffset", &ObstacleData::_colliderZOffset);
    f.Field("Height", &ObstacleData::_height);
    f.Field("Size", &ObstacleData::_size);
    f.Field("AllowsSteppingOver", &ObstacleData::_allowsSteppingOver);
    f.Field("AllowsRunningOver", &ObstacleData::_allowsRunningOver);
    f.Field("IsHole", &ObstacleData::_isHole);
}

void ObstacleData::Validate(const engine::content::ReadContext& ctx) const {
    // No block is longer than a level, and no block has more layers than the hole level plus MaxLayers.
    ContentChecks::CheckRange(ctx, ".Size", "an obstacle's size in rows", _size, 1, LevelBounds::MaxRows);
    // With MaxLayers at 16 the limit is 17 layers, which an obstacle can fill only by starting at
    // the hole level.
    ContentChecks::CheckRange(ctx, ".Height", "an obstacle's height in layers", _height, 1, LevelBounds::MaxLayers + 1);
    // The whole range test is negated so that NaN fails it; 0 is refused and 1 is allowed.
    if (!(_colliderSize > 0.f && _colliderSize <= 1.f))
        ContentChecks::Fail(ctx, ".ColliderSize", "an obstacle's collider size must lie in (0, 1]");
    // The call is virtual, so a group, which is not placeable, may leave its template address
    // empty.
    if (IsPlaceable() && !_assetAddress.RuntimeKeyIsValid())
        ContentChecks::Fail(ctx, ".AssetAddress", "an obstacle needs the template it places");
}

// Each call makes a new draw, so a caller that needs a stable pick must keep it, as
// ObstacleDataCell does. A group without a list gives null and makes no draw.
std::shared_ptr<ObstacleData> ObstacleDataGroup::GetRandomObstacle() const {
    if (!_obstacleDataList.Items) return nullptr;
    return _obstacleDataList.GetRandomItem();
}

void ObstacleDataGroup::Describe(engine::content::Fields<ObstacleDataGroup>& f) {
    f.Base<ObstacleData>();
    f.Field("ObstacleDataList", &ObstacleDataGroup::_obstacleDataList);
}

// The base checks cover the group's own size and height too; their defaults of 1 pass.
void ObstacleDataGroup::Validate(const engine::content::ReadContext& ctx) const {
    ObstacleData::Validate(ctx);
    float sum = 0.f;
    if (_obstacleDataList.Items) {
        for (std::size_t i = 0; i < _obstacleDataList.Items->size(); ++i) {
            const auto& item = (*_obstacleDataList.Items)[i];
            if (!item.Item)
                ContentChecks::Fail(ctx, ".ObstacleDataList" + ContentChecks::IndexPath("Items", i) + ".Item",
                                    "a group member needs its obstacle data");
            sum += item.Weight;
        }
    }
    // This is a warning and not a failure, because a draw that falls past the weights has a
    // defined result: no obstacle. A missing or empty list sums to 0 and is warned about as well.
    if (std::fabs(sum - 1.f) > WeightSumTolerance)
        ContentChecks::Warn(ctx, ".ObstacleDataList", "the group's weights sum to " + std::to_string(sum) + ", not 1");
}

void ObstacleDataList::Describe(engine::content::Fields<ObstacleDataList>& f) {
    f.Base<ObstacleData>();
    f.Field("AssetAddresses", &ObstacleDataList::_assetAddresses);
}

void ObstacleTriggerableData::Describe(engine::content::Fields<ObstacleTriggerableData>& f) {
    f.Base<ObstacleData>();
    f.Field("GameAction", &ObstacleTriggerableData::_gameAction);
}

void ObstacleTriggerableData::Validate(const engine::content::ReadContext& ctx) const {
    ObstacleData::Validate(ctx);
    // The action has no default, so content must name one.
    if (!_gameAction) ContentChecks::Fail(ctx, ".GameAction", "a triggerable obstacle needs its action");
}

void FerretObstacleData::Describe(engine::content::Fields<FerretObstacleData>& f) {
    f.Base<ObstacleData>();
    f.Field("ActivationRange", &FerretObstacleData::_activationRange);
    f.Field("Bomb0Lane", &FerretObstacleData::_bomb0Lane);
    f.Field("Bomb1Lane", &FerretObstacleData::_bomb1Lane);
    f.Field("FerretZDistanceFromPivot", &FerretObstacleData::_ferretZDistanceFromPivot);
}

void FerretObstacleData::Validate(const engine::content::ReadContext& ctx) const {
    ObstacleData::Validate(ctx);
    // Both pairs hold an int and a string pointer, as one initializer list needs a single element
    // type. Nothing here stops the two bombs from sharing a lane.
    for (auto [lane, path] : {std::pair{_bomb0Lane, ".Bomb0Lane"}, std::pair{_bomb1Lane, ".Bomb1Lane"}}) {
        // Tested ahead of the lane range so that a lane left unset is reported as missing and not
        // as outside the path.
        if (lane == NoLane) ContentChecks::Fail(ctx, path, "a ferret needs the lanes its two bombs hit");
        if (!TrackGrid::IsLane(lane)) ContentChecks::Fail(ctx, path, "a ferret bomb's lane is outside the path");
    }
}

TW_REGISTER_TYPE(ObstacleData);
TW_REGISTER_TYPE(ObstacleDataGroup);
TW_REGISTER_TYPE(ObstacleDataList);
TW_REGISTER_TYPE(ObstacleTriggerableData);
TW_REGISTER_TYPE(FerretObstacleData);

} // namespace Tumblewick::Level::Data
