/*
 * Answers contact and height questions for obstacle kinds: a ramp computes a floor and a slope, a
 * hole hides itself, and triggerable kinds start a game action. A triggerable keeps its action
 * data from Initialize and a flag that OnEnable clears and the first accepted contact sets. The
 * speed pad puts a height test in front of that same path. The ramp stores no results and works
 * from its data and grid position on every call.
 */
#include "game/runner/Level/Runtime/ObstacleKinds.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/data/DataStructures/OffsettedGridPositionExtensions.h"
#include "game/data/DataStructures/Utils.h"
#include "game/runner/Gameplay/IGameActionService.h"
#include "game/runner/Level/Data/ObstacleData.h"

namespace Tumblewick::Level::Runtime {

using DataStructures::OffsettedGridPositionExtensions;
using DataStructures::Utils;

float ObstacleClimbable::GetFloorYLevel(DataStructures::OffsettedGridPosition position) const {
    const auto data = ResolvedData();
    // Without data the ramp counts as one row long and one layer high.
    const float size = data ? static_cast<float>(data->Size()) : 1.f;
    const float height = data ? static_cast<float>(data->Height()) : 1.f;
    const engine::Vector2 minMax = OffsettedGridPositionExtensions::ToMinMaxZ(position);
    const float at = _invertDirection ? minMax.X : minMax.Y;
    const float row = static_cast<float>(_gridPosition.Z);
    const float layer = static_cast<float>(_gridPosition.Y);
    // With row 10, size 4, layer 0 and height 2, a box end at 11 gives t = 0.25 and y = 0.5. An
    // end at 9 stays at 0 and one at 15 stays at 2.
    const float t = Utils::Remap(row, row + size, 0.f, 1.f, at, true);
    const float y = Utils::Remap(0.f, 1.f, layer, layer + height, t, true);
    return engine::Mathf::Clamp(y, layer, layer + height);
}

float ObstacleClimbable::GetSlope() const {
    const auto data = ResolvedData();
    // The casts keep the division fractional: height 1 over size 2 gives atan(0.5), about 0.46.
    // Without data the slope is flat.
    const float slope = data ? engine::Mathf::Atan(static_cast<float>(data->Height()) / static_cast<float>(data->Size())) : 0.f;
    return _invertDirection ? -slope : slope;
}

void ObstacleClimbable::Describe(engine::content::Fields<ObstacleClimbable>& fields) {
    fields.Base<Obstacle>();
    fields.Field("InvertDirection", &ObstacleClimbable::_invertDirection);
}

void ObstacleHole::BreakObstacle() {
    if (auto go = GetGameObject()) go->SetActive(false);
}

void ObstacleHole::Describe(engine::content::Fields<ObstacleHole>& fields) { fields.Base<Obstacle>(); }

void ObstacleSlideable::Describe(engine::content::Fields<ObstacleSlideable>& fields) { fields.Base<Obstacle>(); }

void ObstacleTriggerable::Initialize(const std::shared_ptr<Data::ObstacleDataCell>& data, int lane, int yLayer, int rowIndex,
                                     const std::string& blockId, const BlockCollectables& blockCollectables) {
    Obstacle::Initialize(data, lane, yLayer, rowIndex, blockId, blockCollectables);
    // Runs on every Initialize, so a cell with another kind of data clears the pointer left by the
    // previous one.
    _triggerableData = std::dynamic_pointer_cast<Data::ObstacleTriggerableData>(ResolvedData());
}

void ObstacleTriggerable::HandleTrigger(engine::Vector3) {
    if (_isTriggered) return;
    if (_triggerableData && _gameActionService) _gameActionService->StartAction(_triggerableData->GameAction());
    // The contact is used up even when there was no action to start.
    _isTriggered = true;
}

void ObstacleTriggerable::Describe(engine::content::Fields<ObstacleTriggerable>& fields) { fields.Base<Obstacle>(); }

void ObstacleSpeedbooster::HandleTrigger(engine::Vector3 characterPosition) {
    // A contact above the limit does not reach the base, so its flag stays unset: a hero passing
    // at 0.5 can still trigger the pad later at 0.05.
    if (characterPosition.Y <= MaxTriggerHeight) ObstacleTriggerable::HandleTrigger(characterPosition);
}

void ObstacleSpeedbooster::Describe(engine::content::Fields<ObstacleSpeedbooster>& fields) { fields.Base<ObstacleTriggerable>(); }

TW_REGISTER_COMPONENT(ObstacleClimbable);
TW_REGISTER_COMPONENT(ObstacleHole);
TW_REGISTER_COMPONENT(ObstacleSlideable);
TW_REGISTER_COMPONENT(ObstacleTriggerable);
TW_REGISTER_COMPONENT(ObstacleSpeedbooster);

} // namespace Tumblewick::Level::Runtime
