/*
 * Checks an authored list of states when it is read, so that the machine using it can count on a
 * full set. The first state decides the axis, the axis decides which types are required, and the
 * vertical list gets further checks on the jump. Each check relies on the ones before it, so their
 * order matters.
 */
#include "game/runner/CharacterMovement/StatesConfiguration.h"

#include <algorithm>
#include <string>
#include <typeindex>

#include "engine/base/TypeName.h"
#include "engine/content/ReadContext.h"
#include "engine/content/Registration.h"
#include "game/runner/CharacterMovement/States/FallingState.h"
#include "game/runner/CharacterMovement/States/HorizontalMovementState.h"
#include "game/runner/CharacterMovement/States/JumpingState.h"
#include "game/runner/CharacterMovement/States/PipeSpinningState.h"
#include "game/runner/CharacterMovement/States/RunningState.h"
#include "game/runner/CharacterMovement/States/SlidingState.h"

namespace Tumblewick::CharacterMovement {
namespace {

// A state type to look for and the name to show in the error. Name points at the type's static
// StateName, so nothing is owned.
struct Required {
    std::type_index Type;
    const char* Name;
};

// Expands the type list into one entry per type, in the given order. Each type needs a StateName.
template <class... S>
std::vector<Required> Types() {
    return {Required{typeid(S), S::StateName}...};
}

// Position of the first state of exactly this type, skipping null entries; the list's size when
// there is none.
std::size_t IndexOf(const std::vector<std::shared_ptr<BaseState>>& states, std::type_index type) {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i] && states[i]->Type() == type) return i;
    return states.size();
}

} // namespace

void StatesConfiguration::Validate(const engine::content::ReadContext& ctx) const {
    if (States.empty()) ctx.Fail("a states configuration needs its states");
    // Comes before the loops below, which use each state without a null check.
    for (std::size_t i = 0; i < States.size(); ++i)
        if (!States[i]) ctx.Fail("state " + std::to_string(i) + " of the configuration is empty");
    // The list is known to hold something here, which front() requires.
    const MovementAxis axis = States.front()->Axis();
    for (const auto& state : States)
        if (state->Axis() != axis) ctx.Fail("a states configuration mixes vertical and horizontal states");
    const auto required = axis == MovementAxis::Vertical
                              ? Types<States::RunningState, States::JumpingState, States::FallingState, States::JumpFallingState,
                                      States::DivingState, States::SlidingState>()
                              : Types<States::GoingStraightState, States::MovingLeftState, States::MovingRightState,
                                      States::PipeSpinningLeftState, States::PipeSpinningRightState>();
    for (const auto& r : required) {
        // Compares exact types, so a derived state does not stand in for its base. Both a missing
        // state, counted 0, and a duplicate, counted 2, are refused.
        const auto count = std::count_if(States.begin(), States.end(), [&](const auto& s) { return s->Type() == r.Type; });
        if (count != 1)
            ctx.Fail(std::string("the configuration must hold ") + r.Name + " exactly once (it holds it " + std::to_string(count) + " times)");
    }
    // Both were found exactly once above, so the two positions are real: jumping at 2 and
    // jump-falling at 1 fails, the reverse passes.
    if (axis == MovementAxis::Vertical &&
        IndexOf(States, typeid(States::JumpingState)) > IndexOf(States, typeid(States::JumpFallingState)))
        ctx.Fail("JumpingState must come before JumpFallingState, which takes the jump's end speed");
    if (axis == MovementAxis::Vertical) {
        // The cast is sound because IndexOf matched the exact type, and the index is in range
        // after the count check.
        const auto& jump = static_cast<const States::JumpingState&>(*States[IndexOf(States, typeid(States::JumpingState))]);
        // A speed of 0 would leave the hero hanging in the air; the negated test also catches NaN.
        if (!(jump.JumpFallingSpeed() > 0.f))
            ctx.Fail("the jump's end speed (its curve just before the end) must be above 0: the jump-falling state falls at it");
    }
}

void StatesConfiguration::Describe(engine::content::Fields<StatesConfiguration>& fields) {
    fields.Field("States", &StatesConfiguration::States);
}

TW_REGISTER_TYPE(StatesConfiguration);

} // namespace Tumblewick::CharacterMovement
