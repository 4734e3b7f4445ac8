/*
 * Gives power-ups their common life: a start fixes the duration, updates move Timer towards it,
 * and an ending clears the tags and announces the stop. Subclasses call these handlers first and
 * then add their own effects. The action object outlives a single run, so a start has to undo what
 * the last one left behind.
 */
#include "game/runner/Level/Data/GameActionPowerUps.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/core/Logger/HKLogger.h"
#include "game/runner/Gameplay/Events/PowerUpCollectedEvent.h"
#include "game/runner/Gameplay/Events/PowerUpRestartedEvent.h"
#include "game/runner/Gameplay/Events/PowerUpStoppedEvent.h"
#include "game/runner/Level/Data/TriggerData.h"
#include "game/services/Audio/IAudioService.h"
#include "game/services/Powerup/IPowerupService.h"
#include "game/services/Powerup/PowerupConstants.h"
#include "game/services/Powerup/PowerupModelExtensions.h"
#include "liveops/GameAnalytics/AnalyticsEventTracker.h"

namespace Tumblewick::Level::Data {

float GameActionPowerUps::MaxTime() const {
    // An empty list or a null first entry gives 0; later conditions are not looked at.
    if (_endConditions.empty()) return 0.f;
    const auto* timer = _endConditions.front() ? _endConditions.front()->AsActiveTimer() : nullptr;
    return timer ? timer->Time() : 0.f;
}

void GameActionPowerUps::Initialize() {
    GameAction::Initialize();
    _powerupService = Container->Resolve<Powerup::IPowerupService>();
    AudioService = Container->Resolve<Audio::IAudioService>();
    AnalyticsEventTracker = Container->Resolve<Analytics::AnalyticsEventTracker>();
    _powerupModel = _powerupService->GetPowerup(_powerupConstantType);
}

void GameActionPowerUps::OnStart() {
    GameAction::OnStart();
    // The id "none" skips the lookup and keeps the authored end conditions without a warning.
    if (_powerupConstantType != Powerup::PowerupConstants::None) {
        if (auto model = _powerupService->GetPowerup(_powerupConstantType)) {
            const auto duration = static_cast<float>(Powerup::PowerupModelExtensions::GetCurrentDuration(*model));
            _durationTimer->SetTime(duration);
            // The list is replaced only if it is not already this one timer, so a later start just
            // changes the timer's time.
            if (_endConditions.size() != 1 || _endConditions.front() != _durationTimer) _endConditions.assign(1, _durationTimer);
        } else {
            Hearthkit::Logger::HKLogger::Warning("Unknown power-up id " + _powerupConstantType + ": it keeps its authored end conditions");
        }
    }
    // lock() yields null instead of throwing if no shared_ptr owns the action.
    engine::Forget(EventBus->Dispatch(Gameplay::Events::PowerUpCollectedEvent(weak_from_this().lock())));
    AudioService->PlaySfx("SFX_powerup_on");
    TrackCollected();
    IsPaused = false;
}

void GameActionPowerUps::OnUpdate(float deltaTime) {
    if (!IsPaused) Timer += deltaTime;
}

void GameActionPowerUps::OnReset() {
    // Timer runs on rather than going back to 0. With a duration of 10, a pick-up at 4 moves the
    // end to 14, and another at 9 moves it to 19, not 24.
    ExtraEndTime = Timer;
    engine::Forget(EventBus->Dispatch(Gameplay::Events::PowerUpRestartedEvent(weak_from_this().lock())));
    TrackCollected();
}

void GameActionPowerUps::OnStop() {
    EndQuietly();
    AudioService->PlaySfx("SFX_powerup_off");
}

void GameActionPowerUps::OnDeath() { EndQuietly(); }
void GameActionPowerUps::OnFinishGame() { EndQuietly(); }
void GameActionPowerUps::OnQuitGame() { EndQuietly(); }

void GameActionPowerUps::EndQuietly() {
    // Tags go before the event is sent, so its handlers find them already removed.
    ClearTags();
    engine::Forget(EventBus->Dispatch(Gameplay::Events::PowerUpStoppedEvent(weak_from_this().lock())));
}

void GameActionPowerUps::TrackCollected() {
    // Uses the model found in Initialize; an unknown id is not tracked.
    if (_powerupModel) AnalyticsEventTracker->TrackPowerupCollected(_powerupModel->Id);
}

void GameActionPowerUps::Describe(engine::content::Fields<GameActionPowerUps>& f) {
    f.Base<GameAction>();
    f.Field("IconAssetAddress", &GameActionPowerUps::_iconAssetAddress);
    f.Field("IsPausableInBonusPath", &GameActionPowerUps::_isPausableInBonusPath);
    f.Field("PowerupConstantType", &GameActionPowerUps::_powerupConstantType);
}

TW_REGISTER_TYPE(GameActionPowerUps);

} // namespace Tumblewick::Level::Data
