#pragma once
// Falling to the floor at a fixed speed, then going to the queued state (a jump pressed while
// falling starts on landing, unless the floor is a ramp). The jump-falling state falls at the end
// speed of the jump; diving is a fast fall started by a slide input in the air, and slides after.
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "game/runner/CharacterMovement/States/VerticalMovementState.h"
#include "game/runner/Gameplay/IGameplayService.h"

namespace Tumblewick::Audio {
class IAudioService;
}

namespace Tumblewick::CharacterMovement::States {

class FallingState : public VerticalMovementState {
public:
    bool IsFalling() const noexcept override { return true; }
    static constexpr const char* StateName = "FallingState";
    TW_MOVEMENT_STATE(FallingState)

    // Levels per second.
    float FallSpeed = 10.f;
    float ChangeStateDistanceTreshold = 0.1f;
    std::string FallAnimatorKey;
    std::string LandAnimatorKey;

    void Initialize(CharacterController& characterController, engine::di::Container& container) override;
    void OnEnter() override;
    void OnJump() override;
    void OnMove(bool) override {}
    void OnSlide() override;
    void OnPhysicsStep(float fixedDelta) override;
    // The speed in use.
    float CurrentFallSpeed() const noexcept { return _fallSpeed; }

    static void Describe(engine::content::Fields<FallingState>& fields);
    void Validate(const engine::content::ReadContext& ctx) const;

protected:
    virtual void HandleLandAnimation(engine::Vector3 transformPosition, const Gameplay::FloorInfo& floorInfo);

    float _fallSpeed = 0.f;
    bool _landPlayed = false;

private:
    static constexpr float _landAnticipationDuration = 0.1666f;
};

class JumpFallingState : public FallingState {
public:
    static constexpr const char* StateName = "JumpFallingState";
    TW_MOVEMENT_STATE(JumpFallingState)

    // Falls at the jump's end speed, as the controller holds it now.
    void Initialize(CharacterController& characterController, engine::di::Container& container) override;

    static void Describe(engine::content::Fields<JumpFallingState>& fields);
};

class DivingState : public FallingState {
public:
    static constexpr const char* StateName = "DivingState";
    TW_MOVEMENT_STATE(DivingState)

    DivingState() { FallSpeed = 30.f; }

    void Initialize(CharacterController& characterController, engine::di::Container& container) override;
    // Queues the slide that follows the dive.
    void OnEnter() override;

    static void Describe(engine::content::Fields<DivingState>& fields);

protected:
    void HandleLandAnimation(engine::Vector3, const Gameplay::FloorInfo&) override {}

private:
    std::shared_ptr<Audio::IAudioService> _audioService;
};

} // namespace Tumblewick::CharacterMovement::States
