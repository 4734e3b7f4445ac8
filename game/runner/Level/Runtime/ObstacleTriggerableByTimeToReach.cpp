/*
 * Turns a lead time into a distance in rows and runs the subclass's action once the hero is within
 * it. Two events drive it: speed changes recompute the distance, and row events test it. Enabling
 * takes the current speed and subscribes to both, while disabling drops both and clears the
 * activation. A speed change alone never acts; the next row event does.
 */
#include "game/runner/Level/Runtime/ObstacleTriggerableByTimeToReach.h"

#include "engine/core/ComponentRegistration.h"
#include "game/runner/Gameplay/IGameplayService.h"
#include "game/runner/Level/Runtime/EventSubscription.h"

namespace Tumblewick::Level::Runtime {

using Gameplay::Events::CharacterChangedSpeed;
using Gameplay::Events::CharacterReachedNewRow;

float ObstacleTriggerableByTimeToReach::CalculateExtraRows(float characterSpeed) const {
    if (_timeToReach <= 0.f || characterSpeed <= 0.f) return 0.f;
    // At speed 8 with a lead of 1.5 the distance is 12 rows; slowing to 4 cuts it to 6.
    return characterSpeed * _timeToReach;
}

void ObstacleTriggerableByTimeToReach::Initialize(const std::shared_ptr<Data::ObstacleDataCell>& data, int lane, int yLayer,
                                                  int rowIndex, const std::string& blockId, const BlockCollectables& blockCollectables) {
    Obstacle::Initialize(data, lane, yLayer, rowIndex, blockId, blockCollectables);
    // The obstacle's row has changed, so a registration made earlier must be filed under the new
    // first row.
    RowThatMattersChanged();
}

int ObstacleTriggerableByTimeToReach::FirstRowThatMatters() const { return FirstRowWithin(_distanceUntilActive); }

engine::Task<> ObstacleTriggerableByTimeToReach::OnEvent(CharacterReachedNewRow eventInstance) {
    if (!_isActivated && IsWithinRows(eventInstance.Z, _distanceUntilActive)) {
        // Only the row listener is dropped here; speed changes keep arriving until OnDisable.
        StopListeningForRows(_eventBus, SharedAs<RowListener::Listener>());
        DoAction(eventInstance);
        _isActivated = true;
    }
    return engine::Task<>::Completed();
}

engine::Task<> ObstacleTriggerableByTimeToReach::OnEvent(std::shared_ptr<CharacterChangedSpeed> eventInstance) {
    _distanceUntilActive = CalculateExtraRows(eventInstance->NewSpeed);
    // The first row moves with the distance, so a stale filing could call the obstacle too late.
    // After activation it no longer listens for rows and this has no effect.
    RowThatMattersChanged();
    return engine::Task<>::Completed();
}

void ObstacleTriggerableByTimeToReach::OnEnable() {
    // Set before registering, because FirstRowThatMatters reads it. Without a gameplay service it
    // stays 0 until a speed event arrives.
    _distanceUntilActive = CalculateExtraRows(_gameplayService ? _gameplayService->GetCurrentSpeed() : 0.f);
    ListenForRows(LevelRowListeners(), _eventBus, SharedAs<RowListener::Listener>());
    ListenTo<CharacterChangedSpeed>(_eventBus, *this);
}

void ObstacleTriggerableByTimeToReach::OnDisable() {
    StopListeningForRows(_eventBus, SharedAs<RowListener::Listener>());
    StopListeningTo<CharacterChangedSpeed>(_eventBus, *this);
    _isActivated = false;
}

void ObstacleTriggerableByTimeToReach::Describe(engine::content::Fields<ObstacleTriggerableByTimeToReach>& fields) {
    fields.Base<Obstacle>();
    fields.Field("TimeToReach", &ObstacleTriggerableByTimeToReach::_timeToReach);
}

TW_REGISTER_REF_TARGET(ObstacleTriggerableByTimeToReach);

} // namespace Tumblewick::Level::Runtime
