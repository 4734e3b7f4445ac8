/*
 * Keeps the frame count and the queued successor of a movement state: entering resets both,
 * physics steps advance the progress, and leaving clears the queue. Initialize must come first,
 * and the concrete state must have set its machine, because entering asks it for the default
 * state.
 */
#include "game/runner/CharacterMovement/BaseState.h"

#include <string>

#include "engine/content/Durations.h"
#include "engine/content/ReadContext.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace Tumblewick::CharacterMovement {

void BaseState::Initialize(CharacterController& characterController, engine::di::Container& container) {
    _characterController = &characterController;
    _container = &container;
}

void BaseState::OnEnter() {
    _elapsedPhysicsFrames = 0;
    _progress = 0.f;
    QueueDefault();
    _enabled = true;
}

void BaseState::OnExit() {
    _nextState.reset();
    _nextTag = nullptr;
}

void BaseState::OnPhysicsStep(float) {
    if (!_enabled || _targetPhysicsFrameDuration <= 0) return;
    ++_elapsedPhysicsFrames;
    _progress = static_cast<float>(_elapsedPhysicsFrames) / static_cast<float>(_targetPhysicsFrameDuration);
}

void BaseState::ChangeToState(std::type_index state, StateArgs preEnterArgs) {
    _defaultStateMachine->ChangeToState(state, preEnterArgs);
    // Stops the count until the next OnEnter, so progress holds its value meanwhile.
    _enabled = false;
}

int BaseState::PhysicsFrames(float seconds) { return engine::Mathf::TruncateToInt(seconds / engine::Time::FixedDeltaTime()); }

void BaseState::CheckDuration(const engine::content::ReadContext& ctx, const char* field, float seconds) {
    // With a step of 0.02 s, 0.01 s truncates to 0 frames, which OnPhysicsStep would take for no
    // duration.
    if (!(PhysicsFrames(seconds) >= 1))
        ctx.FailAt(engine::content::JsonPath::MemberSegment(field), std::string(field) + " must last at least one physics step (" + std::to_string(engine::Time::FixedDeltaTime()) + " s)");
    engine::content::CheckDuration(ctx, field, seconds);
}

} // namespace Tumblewick::CharacterMovement
