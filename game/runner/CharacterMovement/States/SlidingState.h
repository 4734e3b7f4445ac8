#pragma once
// A slide of Duration, prolonged while the hero is under a slideable obstacle; inputs pressed
// under it are queued and start as soon as the hero is out.
#include <memory>
#include <string>

#include "game/runner/CharacterMovement/States/VerticalMovementState.h"

namespace Tumblewick::Audio {
class IAudioService;
}

namespace Tumblewick::CharacterMovement::States {

class SlidingState : public VerticalMovementState {
public:
    bool IsRunningOrSliding() const noexcept override { return true; }
    static constexpr const char* StateName = "SlidingState";
    TW_MOVEMENT_STATE(SlidingState)

    // Seconds.
    float Duration = 0.56f;
    // Levels per second, when the floor drops away during the slide.
    float FallSpeed = 10.f;
    std::string SlideAnimatorKey;

    void Initialize(CharacterController& characterController, engine::di::Container& container) override;
    void OnEnter() override;
    void OnJump() override;
    void OnMove(bool right) override;
    void OnSlide() override;
    void OnPhysicsStep(float fixedDelta) override;

    static void Describe(engine::content::Fields<SlidingState>& fields);
    void Validate(const engine::content::ReadContext& ctx) const;

private:
    // Set by an input under a slideable; not cleared on entry or exit.
    bool _checkQueuedState = false;
    std::shared_ptr<Audio::IAudioService> _audioService;
};

} // namespace Tumblewick::CharacterMovement::States
