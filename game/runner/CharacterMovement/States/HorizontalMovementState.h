#pragma once
// The lane states. A move tweens the hero's local X to the next lane over Duration and changes
// Position.Lane in the first tween update after Progress passes SwitchLaneThreshold; a refused
// move plays a short fake stumble, or, off the path next to an active booster pipe on its start
// side, starts the spin around it. Going straight also ends after Duration and enters itself again.
#include <memory>
#include <string>

#include "game/runner/CharacterMovement/BaseState.h"

namespace engine {
class Tween;
}
namespace engine::content {
template <class T>
class Fields;
}
namespace Hearthkit::EventBus {
class IEventBus;
}
namespace Tumblewick::Audio {
class IAudioService;
}
namespace Tumblewick::Gameplay {
class IGameplayService;
}
namespace Tumblewick::Level {
class ILevelService;
}

namespace Tumblewick::CharacterMovement::States {

class HorizontalMovementState : public BaseState {
public:
    // Seconds.
    float Duration = 0.666f;
    // The fraction of Duration at which the lane number changes.
    float SwitchLaneThreshold = 0.5f;
    float PlayMoveAnimationWhileJumpTreshold = 0.85f;
    // Seconds, out and back.
    float FakeStumbleAnimationDuration = 0.25f;
    // Units.
    float FakeStumbleAnimationDistance = 0.3f;

    std::shared_ptr<Gameplay::IGameplayService> GameplayService;
    std::shared_ptr<Audio::IAudioService> AudioService;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> EventBus;
    std::shared_ptr<Level::ILevelService> LevelService;

    HorizontalMovementState() = default;
    HorizontalMovementState(const HorizontalMovementState&) = default;
    ~HorizontalMovementState() override;

    void Initialize(CharacterController& characterController, engine::di::Container& container) override;
    void Dispose() override;
    void PreEnterSetup(StateArgs) override {}
    void OnEnter() override;
    void OnExit() override;
    void OnJump() override {}
    void OnSlide() override {}
    // Counts the frame; after Duration, the queued state.
    void OnPhysicsStep(float fixedDelta) override;
    MovementAxis Axis() const override { return MovementAxis::Horizontal; }

    // Back to `targetLane` over Duration. The move it cuts short gives falling back at once; the
    // way back changes no lane and holds nothing.
    void ForceLane(int targetLane);

    static void Describe(engine::content::Fields<HorizontalMovementState>& fields);
    void Validate(const engine::content::ReadContext& ctx) const;

protected:
    void MoveInternal();
    void DoFakeStumbleAnimation(bool right);
    void KillTween();
    // Falling on again, if this state's move still holds it off.
    void ReleaseFalling();

    int _targetLane = -1;
    std::shared_ptr<engine::Tween> _tween;
    // This state's move tween runs: the falling flag is as its lane test left it until the tween ends.
    bool _moveHoldsFalling = false;
    std::string _animatorKey;
};

class GoingStraightState : public HorizontalMovementState {
public:
    static constexpr const char* StateName = "GoingStraightState";
    TW_MOVEMENT_STATE(GoingStraightState)

    void OnMove(bool right) override;
    void OnPhysicsStep(float fixedDelta) override;

    static void Describe(engine::content::Fields<GoingStraightState>& fields);

private:
    bool _checkQueuedState = false;
};

// One lane to the left or to the right.
class MovingState : public HorizontalMovementState {
public:
    void Initialize(CharacterController& characterController, engine::di::Container& container) override;
    void OnEnter() override;
    void OnMove(bool right) override;

protected:
    virtual bool MovesRight() const = 0;
    virtual const std::string& AnimatorKey() const = 0;
};

class MovingLeftState : public MovingState {
public:
    static constexpr const char* StateName = "MovingLeftState";
    TW_MOVEMENT_STATE(MovingLeftState)

    std::string MoveLeftAnimatorKey;

    static void Describe(engine::content::Fields<MovingLeftState>& fields);

protected:
    bool MovesRight() const override { return false; }
    const std::string& AnimatorKey() const override { return MoveLeftAnimatorKey; }
};

class MovingRightState : public MovingState {
public:
    static constexpr const char* StateName = "MovingRightState";
    TW_MOVEMENT_STATE(MovingRightState)

    std::string MoveRightAnimatorKey;

    static void Describe(engine::content::Fields<MovingRightState>& fields);

protected:
    bool MovesRight() const override { return true; }
    const std::string& AnimatorKey() const override { return MoveRightAnimatorKey; }
};

} // namespace Tumblewick::CharacterMovement::States
