/*
 * Runs the hero's sideways movement as states that each count physics frames while a tween slides
 * the transform. The lane number and the picture are separate: the tween moves local X from the
 * start, and its update callback changes Position.Lane once, part of the way through. A pending
 * change is kept in _targetLane, where -1 means none, and input handling reads it to tell whether
 * a move can still be called off. A move may also hold falling off, and that hold has to be given
 * back however its tween ends.
 */
#include "game/runner/CharacterMovement/States/HorizontalMovementState.h"

#include <any>

#include "engine/content/ReadContext.h"
#include "engine/content/Registration.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/CharacterMovement/CharacterController.h"
#include "game/runner/CharacterMovement/States/PipeSpinningState.h"
#include "game/runner/CharacterMovement/States/RunningState.h"
#include "game/runner/Gameplay/IGameplayService.h"
#include "game/runner/Level/Data/HighwayPipeSettings.h"
#include "game/runner/Level/ILevelService.h"
#include "game/services/Audio/IAudioService.h"

namespace Tumblewick::CharacterMovement::States {
namespace {
const std::string LaneChangeCue = "SFX_character_lane_change";
const std::string RunningAnimation = "IdleRunBlendTree";

std::type_index MoveType(bool right) { return right ? typeid(MovingRightState) : typeid(MovingLeftState); }
} // namespace

void HorizontalMovementState::Initialize(CharacterController& characterController, engine::di::Container& container) {
    BaseState::Initialize(characterController, container);
    GameplayService = container.Resolve<Gameplay::IGameplayService>();
    AudioService = container.Resolve<Audio::IAudioService>();
    EventBus = container.Resolve<Hearthkit::EventBus::IEventBus>();
    LevelService = container.Resolve<Level::ILevelService>();
    // Changes asked for by these states go to the lane machine, so that a lane move runs beside a
    // jump or a fall without replacing it.
    _defaultStateMachine = &characterController.HorizontalMovementStateMachine();
}

HorizontalMovementState::~HorizontalMovementState() {
    // The tween manager may hold this state's last tween longer than the state lives (a state left
    // behind undisposed by a new run): none of its callbacks may reach the state afterwards.
    if (!_tween) return;
    _tween->OnUpdate(nullptr);
    _tween->OnComplete(nullptr);
    _tween->OnKill(nullptr);
    _tween->Kill();
    // OnKill was cleared above, so Kill no longer gives the hold back and it has to be done here.
    ReleaseFalling();
}

void HorizontalMovementState::Dispose() { KillTween(); }

void HorizontalMovementState::KillTween() {
    // Killing a move's tween runs its OnKill callback, which turns falling on again if the move
    // still holds it.
    if (_tween) _tween->Kill();
    _tween = nullptr;
}

void HorizontalMovementState::ReleaseFalling() {
    // Does nothing unless this state's own move holds falling, so it can be called more than once
    // for the same move.
    if (!_moveHoldsFalling) return;
    _moveHoldsFalling = false;
    GameplayService->SetFallingEnabled(true);
}

void HorizontalMovementState::OnEnter() {
    BaseState::OnEnter();
    _targetPhysicsFrameDuration = PhysicsFrames(Duration);
}

void HorizontalMovementState::OnExit() {
    BaseState::OnExit();
    // The tween is not killed on exit and may still be sliding the hero; with no target left, its
    // updates can no longer change the lane.
    _targetLane = -1;
}

void HorizontalMovementState::OnPhysicsStep(float fixedDelta) {
    if (!_enabled) return;
    BaseState::OnPhysicsStep(fixedDelta);
    // Strictly above 1, so the step in which Progress is exactly 1 still belongs to this state.
    if (_progress > 1.f) GoToNextState();
}

void HorizontalMovementState::ForceLane(int targetLane) {
    KillTween();
    // The way back takes the full Duration however short it is, and the state's own frame count is
    // not restarted, so this tween can outlast the state.
    auto tween = engine::Tweens::LocalMoveX(_characterController->GetTransform(), static_cast<float>(targetLane), Duration);
    tween->SetUpdate(engine::TweenClock::Fixed);
    _tween = std::move(tween);
    if (_characterController->VerticalMovementStateMachine().IsIn<RunningState>()) _characterController->PlayAnimation(RunningAnimation);
}

void HorizontalMovementState::MoveInternal() {
    auto& controller = *_characterController;
    if (!controller.IsAlive()) return;
    AudioService->PlaySfx(LaneChangeCue);
    // A move that follows this state's previous one before that one's tween has ended ends it here,
    // so that the falling flag is this move's lane test's alone.
    ReleaseFalling();
    const float step = engine::Time::FixedDeltaTime();
    // The first time is when the lane number changes, plus one step because Progress has to go
    // past the threshold: 0.666 x 0.5 + 0.02 = 0.353 s with a step of 0.02 s. The second is the
    // end of the whole move.
    if (!GameplayService->CanMoveToLane(controller, _targetLane, Duration * SwitchLaneThreshold + step, Duration)) {
        const bool right = _targetLane > controller.Position.Lane;
        // With a path 3 lanes wide the lanes are 0 to 2, so -1 and 3 are off the path.
        const bool offPath = _targetLane < 0 || _targetLane > LevelService->GetPathWidth() - 1;
        auto pipe = GameplayService->GetHighwayPipeSettings();
        if (offPath && controller.VerticalMovementStateMachine().IsIn<RunningState>() && pipe && pipe->SpinStartsOnRightSide == right) {
            const std::any args[] = {pipe};
            ChangeToState(right ? typeid(PipeSpinningRightState) : typeid(PipeSpinningLeftState), args);
            return;
        }
        DoFakeStumbleAnimation(right);
        // The state is left at once, while the stumble tween started above plays on, since OnExit
        // does not stop it.
        GoToNextState();
        return;
    }
    // In the air the move animation plays only near the end of the vertical state: with 0.85 and a
    // jump of 0.58 s, after about 0.49 s. There may be no current vertical state, hence the null
    // test.
    const BaseState* vertical = controller.VerticalMovementStateMachine().CurrentState();
    if (controller.VerticalMovementStateMachine().IsIn<RunningState>() || (vertical && vertical->Progress() > PlayMoveAnimationWhileJumpTreshold))
        controller.SetAnimationTrigger(_animatorKey);
    // This may run the old tween's OnKill after the lane test has set the falling flag.
    // ReleaseFalling has already cleared the hold, so the callback cannot undo that setting.
    KillTween();
    // Lane numbers serve directly as local X, one unit per lane.
    auto tween = engine::Tweens::LocalMoveX(controller.GetTransform(), static_cast<float>(_targetLane), Duration);
    tween->SetEase(engine::Ease::Linear).SetUpdate(engine::TweenClock::Fixed);
    tween->OnUpdate([this] {
        auto& hero = *_characterController;
        if (!hero.IsAlive()) {
            _tween->Kill();
            return;
        }
        // Happens once per move. Going right from lane 1, _targetLane is 2 until the threshold is
        // passed; then the lane becomes 2, the change is announced, and -1 keeps later updates out
        // and tells OnMove that the lane has changed.
        if (_progress > SwitchLaneThreshold && _targetLane >= 0) {
            hero.Position.Lane = _targetLane;
            hero.DispatchMovedLanes(_targetLane);
            _targetLane = -1;
        }
    });
    // The lane test may have turned falling off for the move; it comes back when the tween ends,
    // completed or cut short (a swipe back, a stumble, a death), so that a cut move does not leave
    // the hero running on air past the end of a raised floor.
    tween->OnKill([this] { ReleaseFalling(); });
    _tween = std::move(tween);
    // Set for each accepted move, whether or not its lane test turned falling off, and only after
    // KillTween, whose callback would otherwise release it at once.
    _moveHoldsFalling = true;
}

void HorizontalMovementState::DoFakeStumbleAnimation(bool right) {
    KillTween();
    const auto& transform = _characterController->GetTransform();
    // Both legs are measured from the lane number, not from where the transform is now, so a
    // stumble that interrupts another slide still ends on the lane. From lane 1 to the right, X
    // goes to 1.3 in 0.125 s and back to 1 in another 0.125 s.
    const float lane = static_cast<float>(_characterController->Position.Lane);
    const float half = FakeStumbleAnimationDuration / 2.f;
    auto out = engine::Tweens::LocalMoveX(transform, lane + (right ? FakeStumbleAnimationDistance : -FakeStumbleAnimationDistance), half);
    out->SetUpdate(engine::TweenClock::Fixed);
    out->OnComplete([this, lane, half] {
        auto back = engine::Tweens::LocalMoveX(_characterController->GetTransform(), lane, half);
        back->SetUpdate(engine::TweenClock::Fixed);
        // The second leg takes the first one's place, so that KillTween can stop the way back too.
        _tween = std::move(back);
    });
    _tween = std::move(out);
}

void HorizontalMovementState::Describe(engine::content::Fields<HorizontalMovementState>& fields) {
    fields.Base<BaseState>();
    fields.Field("Duration", &HorizontalMovementState::Duration);
    fields.Field("SwitchLaneThreshold", &HorizontalMovementState::SwitchLaneThreshold);
    fields.Field("PlayMoveAnimationWhileJumpTreshold", &HorizontalMovementState::PlayMoveAnimationWhileJumpTreshold);
    fields.Field("FakeStumbleAnimationDuration", &HorizontalMovementState::FakeStumbleAnimationDuration);
    fields.Field("FakeStumbleAnimationDistance", &HorizontalMovementState::FakeStumbleAnimationDistance);
}

void HorizontalMovementState::Validate(const engine::content::ReadContext& ctx) const {
    CheckDuration(ctx, "Duration", Duration);
    CheckDuration(ctx, "FakeStumbleAnimationDuration", FakeStumbleAnimationDuration);
    // The lane must change before Progress passes 1: the state ends there, and OnExit drops the
    // pending target. At a threshold of 1 the hero would slide over with the old lane number.
    if (!(SwitchLaneThreshold >= 0.f && SwitchLaneThreshold < 1.f)) ctx.Fail("SwitchLaneThreshold must be from 0 to below 1");
}

// ---- going straight

void GoingStraightState::OnMove(bool right) {
    if (_characterController->IsUnderSlideable()) {
        // Two opposite swipes cancel out: after a queued right move, a left swipe queues the
        // default state again.
        if (NextIs(MoveType(!right)))
            QueueDefault();
        else
            QueueNext(MoveType(right));
        _checkQueuedState = true;
        return;
    }
    QueueNext(MoveType(right));
    ChangeToState(MoveType(right));
}

void GoingStraightState::OnPhysicsStep(float fixedDelta) {
    if (!_enabled) return;
    HorizontalMovementState::OnPhysicsStep(fixedDelta);
    if (_checkQueuedState && !_characterController->IsUnderSlideable()) {
        _checkQueuedState = false;
        // The queue is reset only after it has been used; the other way round the waiting move
        // would be lost.
        GoToNextState();
        QueueDefault();
    }
}

void GoingStraightState::Describe(engine::content::Fields<GoingStraightState>& fields) { fields.Base<HorizontalMovementState>(); }

// ---- moving

void MovingState::Initialize(CharacterController& characterController, engine::di::Container& container) {
    HorizontalMovementState::Initialize(characterController, container);
    // Read here because the key is an authored field of the derived class; MoveInternal can then
    // use it without knowing the side.
    _animatorKey = AnimatorKey();
}

void MovingState::OnEnter() {
    HorizontalMovementState::OnEnter();
    // Has to be set before MoveInternal, which tests and tweens to this lane. It counts from the
    // lane number, so an unfinished slide does not shift it.
    _targetLane = _characterController->Position.Lane + (MovesRight() ? 1 : -1);
    MoveInternal();
}

void MovingState::OnMove(bool right) {
    if (right == MovesRight()) {
        QueueNext(Type(), _classTag); // one more move after this one
    } else if (NextIs(Type())) {
        // A swipe back first takes away the queued extra move and leaves the running one alone.
        QueueDefault();
    } else if (_targetLane < 0) {
        ChangeToState(MoveType(right)); // the lane has changed: move back
    } else {
        // Calls the move off before the lane has changed. Going right from lane 1, one left swipe
        // slides the hero back to lane 1; with the target now -1, a second one takes the branch
        // above and starts a move to lane 0.
        _targetLane = -1;
        ForceLane(_characterController->Position.Lane);
    }
}

void MovingLeftState::Describe(engine::content::Fields<MovingLeftState>& fields) {
    // MovingState adds no authored fields, so the description goes straight to the class above it.
    fields.Base<HorizontalMovementState>();
    fields.Field("MoveLeftAnimatorKey", &MovingLeftState::MoveLeftAnimatorKey);
}

void MovingRightState::Describe(engine::content::Fields<MovingRightState>& fields) {
    fields.Base<HorizontalMovementState>();
    fields.Field("MoveRightAnimatorKey", &MovingRightState::MoveRightAnimatorKey);
}

TW_REGISTER_TYPE(GoingStraightState);
TW_REGISTER_TYPE(MovingLeftState);
TW_REGISTER_TYPE(MovingRightState);

} // namespace Tumblewick::CharacterMovement::States
