/*
 * Waits for the hero's row events and runs the subclass's action once he is near enough. Enabling
 * registers for rows, and the first row within the distance unregisters and acts. Disabling clears
 * the activation, so the next enable starts a new wait. Initialize moves the obstacle, so it also
 * has the registration filed again.
 */
#include "game/runner/Level/Runtime/ObstacleTriggerableByDistance.h"

#include "engine/core/ComponentRegistration.h"
#include "game/runner/Level/Runtime/EventSubscription.h"

namespace Tumblewick::Level::Runtime {

using Gameplay::Events::CharacterReachedNewRow;

engine::Task<> ObstacleTriggerableByDistance::OnEvent(CharacterReachedNewRow eventInstance) {
    HandleReachedRow(eventInstance);
    return engine::Task<>::Completed();
}

void ObstacleTriggerableByDistance::Initialize(const std::shared_ptr<Data::ObstacleDataCell>& data, int lane, int yLayer, int rowIndex,
                                               const std::string& blockId, const BlockCollectables& blockCollectables) {
    Obstacle::Initialize(data, lane, yLayer, rowIndex, blockId, blockCollectables);
    // The first row depends on the obstacle's own row, which the base has just set. If it is not
    // yet listening through the level's RowListeners, this does nothing.
    RowThatMattersChanged();
}

int ObstacleTriggerableByDistance::FirstRowThatMatters() const { return FirstRowWithin(_distanceUntilActive); }

void ObstacleTriggerableByDistance::OnEnable() { ListenForRows(LevelRowListeners(), _eventBus, SharedAs<RowListener::Listener>()); }

void ObstacleTriggerableByDistance::OnDisable() {
    // After an activation the listener is already gone and this finds nothing to remove.
    StopListeningForRows(_eventBus, SharedAs<RowListener::Listener>());
    _isActivated = false;
}

void ObstacleTriggerableByDistance::HandleReachedRow(const CharacterReachedNewRow& eventInstance) {
    if (_isActivated || !IsWithinRows(eventInstance.Z, _distanceUntilActive)) return;
    // Unregistering comes first, so the obstacle no longer listens for rows while DoAction runs.
    // _isActivated is still false during that call.
    StopListeningForRows(_eventBus, SharedAs<RowListener::Listener>());
    DoAction(eventInstance);
    _isActivated = true;
}

void ObstacleTriggerableByDistance::Describe(engine::content::Fields<ObstacleTriggerableByDistance>& fields) {
    fields.Base<Obstacle>();
    fields.Field("DistanceUntilActive", &ObstacleTriggerableByDistance::_distanceUntilActive);
}

TW_REGISTER_REF_TARGET(ObstacleTriggerableByDistance);

} // namespace Tumblewick::Level::Runtime
