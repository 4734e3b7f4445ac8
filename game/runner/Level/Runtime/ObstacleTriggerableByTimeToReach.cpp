#include "game/runner/Level/Runtime/ObstacleTriggerableByTimeToReach.h"

#include "engine/core/ComponentRegistration.h"
#include "game/runner/Gameplay/IGameplayService.h"
#include "game/runner/Level/Runtime/EventSubscription.h"

namespace Tumblewick::Level::Runtime {

using Gameplay::Events::CharacterChangedSpeed;
using Gameplay::Events::CharacterReachedNewRow;

float ObstacleTriggerableByTimeToReach::CalculateExtraRows(float characterSpeed) const {
    if (_timeToReach <= 0.f || characterSpeed <= 0.f) return 0.f;
    return characterSpeed * _timeToReach;
}

engine::Task<> ObstacleTriggerableByTimeToReach::OnEvent(CharacterReachedNewRow eventInstance) {
    if (!_isActivated && IsWithinRows(eventInstance.Z, _distanceUntilActive)) {
        StopListeningTo<CharacterReachedNewRow>(_eventBus, *this);
        DoAction(eventInstance);
        _isActivated = true;
    }
    return engine::Task<>::Completed();
}

engine::Task<> ObstacleTriggerableByTimeToReach::OnEvent(std::shared_ptr<CharacterChangedSpeed> eventInstance) {
    _distanceUntilActive = CalculateExtraRows(eventInstance->NewSpeed);
    return engine::Task<>::Completed();
}

void ObstacleTriggerableByTimeToReach::OnEnable() {
    _distanceUntilActive = CalculateExtraRows(_gameplayService ? _gameplayService->GetCurrentSpeed() : 0.f);
    ListenTo<CharacterReachedNewRow>(_eventBus, *this);
    ListenTo<CharacterChangedSpeed>(_eventBus, *this);
}

void ObstacleTriggerableByTimeToReach::OnDisable() {
    StopListeningTo<CharacterReachedNewRow>(_eventBus, *this);
    StopListeningTo<CharacterChangedSpeed>(_eventBus, *this);
    _isActivated = false;
}

void ObstacleTriggerableByTimeToReach::Describe(engine::content::Fields<ObstacleTriggerableByTimeToReach>& fields) {
    fields.Base<Obstacle>();
    fields.Field("TimeToReach", &ObstacleTriggerableByTimeToReach::_timeToReach);
}

TW_REGISTER_REF_TARGET(ObstacleTriggerableByTimeToReach);

} // namespace Tumblewick::Level::Runtime
