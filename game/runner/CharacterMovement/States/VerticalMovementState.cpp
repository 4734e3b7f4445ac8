/*
 * Gives the vertical states one shared way to read and write the hero's height and level. The
 * height is the transform's continuous world Y, while the level is a whole number kept by the
 * controller.
 */
#include "game/runner/CharacterMovement/States/VerticalMovementState.h"

#include <algorithm>

#include "engine/content/FieldCodecs.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/math/Mathf.h"
#include "game/runner/CharacterMovement/CharacterController.h"
#include "game/runner/Gameplay/IGameplayService.h"

namespace Tumblewick::CharacterMovement::States {

void VerticalMovementState::Initialize(CharacterController& characterController, engine::di::Container& container) {
    BaseState::Initialize(characterController, container);
    GameplayService = container.Resolve<Gameplay::IGameplayService>();
    // Transitions and default states of all derived classes go through the vertical machine set
    // here, so overrides of Initialize must call this one.
    _defaultStateMachine = &characterController.VerticalMovementStateMachine();
}

float VerticalMovementState::HeroHeight() const { return _characterController->GetTransform()->Position().Y; }

// Moves only Y and leaves the level alone; callers that cross a level must also update it, as the
// slide does with FollowFloorLevel.
void VerticalMovementState::SetHeight(float y) {
    const auto& transform = _characterController->GetTransform();
    auto p = transform->Position();
    p.Y = y;
    transform->SetPosition(p);
}

bool VerticalMovementState::UnderSlideable() const { return _characterController->IsUnderSlideable(); }

void VerticalMovementState::FollowFloorLevel(float height, float floorYLevel) {
    // The floor is a lower bound: layer 0 over a floor of 1.5 gives level 1. Truncation goes
    // towards zero, so a floor of -0.5 counts as 0.
    _characterController->SetYLevel(std::max(_characterController->GetCurrentLayer(height), engine::Mathf::TruncateToInt(floorYLevel)));
}

void VerticalMovementState::Describe(engine::content::Fields<VerticalMovementState>& fields) { fields.Base<BaseState>(); }

} // namespace Tumblewick::CharacterMovement::States
