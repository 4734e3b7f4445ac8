#pragma once
// A jump: the height follows JumpCurve (fraction of Height over the jump's normalised time) for
// Duration; the hero's level is the take-off level + 1 inside the ChangeYLayerThresholds window of
// Progress, a higher floor met on the way down ends the jump there, and a floor below the take-off
// level after the window hands over to the jump-falling state at the jump's end speed.
#include <memory>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "game/runner/CharacterMovement/States/VerticalMovementState.h"

namespace engine {
class Tween;
}
namespace Tumblewick::Audio {
class IAudioService;
}

namespace Tumblewick::CharacterMovement::States {

class JumpingState : public VerticalMovementState {
public:
    static constexpr const char* StateName = "JumpingState";
    TW_MOVEMENT_STATE(JumpingState)

    // Seconds.
    float Duration = 0.58f;
    // Levels.
    float Height = 1.f;
    engine::AnimationCurve JumpCurve;
    engine::Vector2 ChangeYLayerThresholds{0.3f, 0.7f};
    float QueueJumpThreshold = 0.5f;
    std::string JumpAnimatorKey;
    std::string LandAnimatorKey;

    void Initialize(CharacterController& characterController, engine::di::Container& container) override;
    void Dispose() override;
    void OnEnter() override;
    void OnJump() override;
    void OnMove(bool right) override;
    void OnSlide() override;
    void OnPhysicsStep(float fixedDelta) override;
    // Without arguments, and the jump's tween stops.
    void ChangeToState(std::type_index state, StateArgs preEnterArgs = {}) override;
    using BaseState::ChangeToState;
    // The vertical speed of the jump's last physics frame, for the jump-falling state.
    void SetJumpFallingSpeed(CharacterController& characterController) const;
    // JumpCurve(1 - 1 / (Duration / step)) x Height / step: levels per second.
    float JumpFallingSpeed() const;

    static void Describe(engine::content::Fields<JumpingState>& fields);
    void Validate(const engine::content::ReadContext& ctx) const;

private:
    static constexpr float _landAnticipationDuration = 0.1666f;

    std::shared_ptr<engine::Tween> _sequence;
    bool _landAnimationPlayed = false;
    int _originLayer = 0;
    bool _floorCollisionDetectionEnabled = false;
    std::shared_ptr<Audio::IAudioService> _audioService;
};

} // namespace Tumblewick::CharacterMovement::States
