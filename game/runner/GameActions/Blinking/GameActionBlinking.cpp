/*
 * Blinks by flipping a visibility flag on a repeating timer and sending each new value over the
 * event bus. OnStart makes the first flip at once and the sequence makes the rest until
 * StopSequence kills it. The invincible variant adds a tag and can lengthen itself on a hit.
 */
#include "game/runner/GameActions/Blinking/GameActionBlinking.h"

#include "engine/content/Registration.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/GameActions/Blinking/BlinkingOnIntervalStartedEvent.h"
#include "game/runner/GameActions/Blinking/BlinkingOnStoppedEvent.h"

namespace Tumblewick::GameActions::Blinking {

GameActionBlinking::~GameActionBlinking() { StopSequence(); }

void GameActionBlinking::Toggle() {
    _isVisible = !_isVisible;
    if (EventBus) engine::Forget(EventBus->Dispatch(BlinkingOnIntervalStartedEvent(_isVisible)));
}

// May be called repeatedly or before any start, since it checks for a sequence and drops it
// afterwards.
void GameActionBlinking::StopSequence() {
    if (_sequence) _sequence->Kill();
    _sequence.reset();
}

void GameActionBlinking::OnStart() {
    GameAction::OnStart();
    // A second start must end the old loop, or two of them would toggle the same flag.
    StopSequence();
    Toggle();
    // The loop is killed in StopSequence before this object goes, so the callback may hold it raw.
    _sequence = engine::Tweens::NewSequence();
    _sequence->AppendInterval(_intervalTime).AppendCallback([this] { Toggle(); });
    _sequence->SetLoops(-1);
}

void GameActionBlinking::OnStop() {
    GameAction::OnStop();
    // Killed before the stop event goes out, so no later toggle can follow it.
    StopSequence();
    if (EventBus) engine::Forget(EventBus->Dispatch(BlinkingOnStoppedEvent{}));
}

void GameActionInvincibleBlinking::OnStart() {
    GameActionBlinking::OnStart();
    AddTag(Enum::GameActionTag::HasInvincibility);
}

void GameActionInvincibleBlinking::OnHitObstacle(const std::shared_ptr<Level::Runtime::Obstacle>& obstacle) {
    GameActionBlinking::OnHitObstacle(obstacle);
    // A hit near the end prolongs the action. With an end of 5, a timer of 4.5 and an extra of 1,
    // the remaining 0.5 is below 1, so 1 is added; at a timer of 3 nothing changes.
    if (GetEndConditionTime() - Timer < _overlappingExtraTime) ExtraEndTime += _overlappingExtraTime;
}

void GameActionBlinking::Describe(engine::content::Fields<GameActionBlinking>& f) {
    f.Base<Level::Data::GameAction>();
    f.Field("IntervalTime", &GameActionBlinking::_intervalTime);
}

void GameActionInvincibleBlinking::Describe(engine::content::Fields<GameActionInvincibleBlinking>& f) {
    f.Base<GameActionBlinking>();
    f.Field("OverlappingExtraTime", &GameActionInvincibleBlinking::_overlappingExtraTime);
}

TW_REGISTER_TYPE(GameActionBlinking);
TW_REGISTER_TYPE(GameActionInvincibleBlinking);

} // namespace Tumblewick::GameActions::Blinking
