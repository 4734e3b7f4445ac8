#include "game/runner/Level/Runtime/ObstacleTriggerableByDistance.h"

#include "engine/core/ComponentRegistration.h"
#include "game/runner/Level/Runtime/EventSubscription.h"

namespace Tumblewick::Level::Runtime {

using Gameplay::Events::CharacterReachedNewRow;

engine::Task<> ObstacleTriggerableByDistance::OnEvent(CharacterReachedNewRow eventInstance) {
    HandleReachedRow(eventInstance);
    return engine::Task<>::Completed();
}

void ObstacleTriggerableByDistance::OnEnable() { ListenTo<CharacterReachedNewRow>(_eventBus, *this); }

void ObstacleTriggerableByDistance::OnDisable() {
    StopListeningTo<CharacterReachedNewRow>(_eventBus, *this);
    _isActivated = false;
}

void ObstacleTriggerableByDistance::HandleReachedRow(const CharacterReachedNewRow& eventInstance) {
    if (_isActivated || !IsWithinRows(eventInstance.Z, _distanceUntilActive)) return;
    StopListeningTo<CharacterReachedNewRow>(_eventBus, *this);
    DoAction(eventInstance);
    _isActivated = true;
}

void ObstacleTriggerableByDistance::Describe(engine::content::Fields<ObstacleTriggerableByDistance>& fields) {
    fields.Base<Obstacle>();
    fields.Field("DistanceUntilActive", &ObstacleTriggerableByDistance::_distanceUntilActive);
}

TW_REGISTER_REF_TARGET(ObstacleTriggerableByDistance);

} // namespace Tumblewick::Level::Runtime
