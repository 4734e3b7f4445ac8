#pragma once
// The base of the vertical states: the rules service, the vertical machine, and the hero's height.
#include <memory>

#include "game/runner/CharacterMovement/BaseState.h"

namespace engine::content {
template <class T>
class Fields;
}
namespace Tumblewick::Gameplay {
class IGameplayService;
}

namespace Tumblewick::CharacterMovement::States {

class VerticalMovementState : public BaseState {
public:
    std::shared_ptr<Gameplay::IGameplayService> GameplayService;

    void Initialize(CharacterController& characterController, engine::di::Container& container) override;
    void PreEnterSetup(StateArgs) override {}
    MovementAxis Axis() const override { return MovementAxis::Vertical; }

    static void Describe(engine::content::Fields<VerticalMovementState>& fields);

protected:
    // World height of the hero's feet.
    float HeroHeight() const;
    void SetHeight(float y);
    bool UnderSlideable() const;
    // SetYLevel(max(layer of `height`, the floor's level truncated)).
    void FollowFloorLevel(float height, float floorYLevel);
};

} // namespace Tumblewick::CharacterMovement::States
