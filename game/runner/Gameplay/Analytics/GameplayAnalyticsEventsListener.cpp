/*
 * Turns four gameplay events into calls on the analytics tracker. Initialize subscribes the object
 * and Dispose unsubscribes it from the same four types. The revive handler is the one that depends
 * on an earlier call: it reads the death event stored by the death handler, so the death must be
 * handled first.
 */
#include "game/runner/Gameplay/Analytics/GameplayAnalyticsEventsListener.h"

#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Gameplay/ListenerRegistration.h"
#include "game/services/Player/IUserService.h"
#include "liveops/GameAnalytics/AnalyticsEventTracker.h"

namespace Tumblewick::Gameplay::Analytics {

GameplayAnalyticsEventsListener::GameplayAnalyticsEventsListener(
    std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<Tumblewick::Analytics::AnalyticsEventTracker> analyticsEventTracker,
    std::shared_ptr<Player::IUserService> userService)
    : _eventBus(std::move(eventBus)), _analyticsEventTracker(std::move(analyticsEventTracker)), _userService(std::move(userService)) {}

void GameplayAnalyticsEventsListener::Initialize() {
    // shared_from_this needs an owning shared_ptr, so the subscription cannot move into the
    // constructor.
    auto self = shared_from_this();
    detail::Listen<Events::StartGameEvent>(*_eventBus, self);
    detail::Listen<Events::CharacterDeathEvent>(*_eventBus, self);
    detail::Listen<Events::ResumeGameEvent>(*_eventBus, self);
    detail::Listen<Events::BoosterPipeEnteredEvent>(*_eventBus, self);
}

void GameplayAnalyticsEventsListener::Dispose() {
    // Passes the same object as Initialize did; an event type added there needs its line here too.
    auto self = shared_from_this();
    detail::Unlisten<Events::StartGameEvent>(*_eventBus, self);
    detail::Unlisten<Events::CharacterDeathEvent>(*_eventBus, self);
    detail::Unlisten<Events::ResumeGameEvent>(*_eventBus, self);
    detail::Unlisten<Events::BoosterPipeEnteredEvent>(*_eventBus, self);
}

engine::Task<> GameplayAnalyticsEventsListener::OnEvent(Events::StartGameEvent) {
    // The event's content is not used; the level is the user service's current one at this moment.
    _analyticsEventTracker->TrackRunStarted(_userService->GetCurrentLevel());
    return engine::Task<>::Completed();
}

engine::Task<> GameplayAnalyticsEventsListener::OnEvent(Events::CharacterDeathEvent e) {
    // Kept whole because the revive report takes five values from it; a later death overwrites it.
    _deathEventInstance = e;
    _analyticsEventTracker->TrackRunLost(e.CurrentLevelIndex, e.CurrentSpeed, e.BlockId, e.ObstacleId, e.Row);
    return engine::Task<>::Completed();
}

engine::Task<> GameplayAnalyticsEventsListener::OnEvent(Events::ResumeGameEvent e) {
    // Of the six values reported, only ReviveSource comes from the resume event. After a death at
    // row 40 the revive is reported with row 40, wherever the run goes on. The stored event is not
    // cleared afterwards.
    const auto& death = _deathEventInstance;
    _analyticsEventTracker->TrackRevived(e.ReviveSource, death.CurrentLevelIndex, death.CurrentSpeed, death.BlockId, death.ObstacleId, death.Row);
    return engine::Task<>::Completed();
}

engine::Task<> GameplayAnalyticsEventsListener::OnEvent(Events::BoosterPipeEnteredEvent e) {
    _analyticsEventTracker->TrackBoosterPipeEnter(e.LevelIndex, e.BlockId, e.Row);
    return engine::Task<>::Completed();
}

} // namespace Tumblewick::Gameplay::Analytics
