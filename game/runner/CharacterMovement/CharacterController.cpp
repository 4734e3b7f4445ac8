/*
 * Drives the hero through a run. Input events go to the current states of two machines, one
 * vertical and one horizontal; a racing physics step runs both machines, moves the hero forward,
 * collects, updates the speed and tests for collisions last. Position, the grid view of the hero,
 * is written beside the transform and must be kept in agreement with it. _isAlive gates racing,
 * the animation triggers and the fall after death. Construct must come before Awake, which builds
 * the machines, and StartGameEvent initialises them and marks the hero alive.
 */
#include "game/runner/CharacterMovement/CharacterController.h"

#include <cmath>

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/core/Logger/HKLogger.h"
#include "game/runner/CharacterMovement/States/FallingState.h"
#include "game/runner/CharacterMovement/States/HorizontalMovementState.h"
#include "game/runner/CharacterMovement/States/PipeSpinningState.h"
#include "game/runner/CharacterMovement/States/RunningState.h"
#include "game/runner/CharacterMovement/States/SlidingState.h"
#include "game/runner/CharacterMovement/StatesConfiguration.h"
#include "game/runner/Gameplay/Events/CharacterChangedSpeed.h"
#include "game/runner/Gameplay/Events/CharacterMovedLanes.h"
#include "game/runner/Gameplay/Events/CharacterMovedYLevelEvent.h"
#include "game/runner/Gameplay/Events/CharacterReachedNewRow.h"
#include "game/runner/Gameplay/Events/RepositionCharacterAfterReviveGameEvent.h"
#include "game/runner/Gameplay/ListenerRegistration.h"
#include "game/runner/Level/Data/CollectableData.h"
#include "game/runner/Level/Data/HighwayPipeSettings.h"
#include "game/runner/Level/Data/ObstacleData.h"
#include "game/runner/Level/ILevelService.h"
#include "game/runner/Level/Runtime/Obstacle.h"
#include "game/services/Audio/IAudioService.h"

namespace Tumblewick::CharacterMovement {
namespace {
using Hearthkit::Logger::HKLogger;
using Hearthkit::Logger::LogLevel;

const std::string StumbleTrigger = "Stumble";
const std::string DamageTrigger = "Damage";
const std::string DamageStumbleTrigger = "DamageStumble";
const std::string RunningAnimation = "IdleRunBlendTree";
const std::string CollectCue = "SFX_character_collect_coin";
const std::string CollideCue = "SFX_character_wibbet_collide";

// The level is tested before the line is put together, so with verbose logging off a step pays
// nothing for the concatenation.
void LogVerbose(std::string_view prefix, std::string_view text) {
    if (!HKLogger::IsEnabled(LogLevel::Verbose)) return;
    std::string line(prefix);
    line += text;
    HKLogger::Verbose(line);
}
} // namespace

CharacterController::CharacterController() : _speedEvents(1), _laneEvents(2) {}
CharacterController::~CharacterController() = default;

void CharacterController::Construct(std::shared_ptr<Gameplay::IGameplayService> gameplayService,
                                    std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus,
                                    std::shared_ptr<CharacterSettings> characterSettings, std::shared_ptr<Audio::IAudioService> audioService,
                                    std::shared_ptr<Level::ILevelService> levelService, std::shared_ptr<engine::di::Container> container,
                                    std::shared_ptr<StatesConfiguration> verticalStatesConfiguration,
                                    std::shared_ptr<StatesConfiguration> horizontalStatesConfiguration) {
    _gameplayService = std::move(gameplayService);
    _eventBus = std::move(eventBus);
    _characterSettings = std::move(characterSettings);
    _audioService = std::move(audioService);
    _levelService = std::move(levelService);
    _container = std::move(container);
    _verticalStatesConfiguration = std::move(verticalStatesConfiguration);
    _horizontalStatesConfiguration = std::move(horizontalStatesConfiguration);
}

void CharacterController::Awake() {
    if (!_container) throw engine::InvalidOperationException("CharacterController was not injected");
    _animator = _characterAnimator.Get();
    _collected.reserve(8); // the collectables taken in one step
    _currentSpeed = 0.f;
    // Also dispatches a lane event, so the bus and the settings must be injected by now. It comes
    // before _lastPosition is read, so the first move is measured from this place.
    SetOffsettedPosition(1, 0, 0.f);
    _lastPosition = GetTransform()->Position();
    _verticalMovementStateMachine =
        std::make_unique<StateMachine>(_verticalStatesConfiguration, *this, typeid(States::RunningState), *_container);
    _horizontalMovementStateMachine =
        std::make_unique<StateMachine>(_horizontalStatesConfiguration, *this, typeid(States::GoingStraightState), *_container);
}

template <class Self>
void CharacterController::Listeners(bool add) {
    // Requires a shared_ptr to own the component already. One list below serves adding and
    // removing, so an event type added to it is also unsubscribed.
    auto self = std::static_pointer_cast<Self>(shared_from_this());
    auto& bus = *_eventBus;
    auto each = [&]<class T>() {
        if (add)
            Gameplay::detail::Listen<T>(bus, self);
        else
            Gameplay::detail::Unlisten<T>(bus, self);
    };
    each.template operator()<Input::Events::InputJumpEvent>();
    each.template operator()<Input::Events::InputMovedEvent>();
    each.template operator()<Input::Events::InputSlideEvent>();
    each.template operator()<Gameplay::Events::StartGameEvent>();
    each.template operator()<Gameplay::Events::ResumeGameEvent>();
    each.template operator()<Gameplay::Events::RocketStoppedEvent>();
}

void CharacterController::OnEnable() {
    // A second enable while listening would register the handlers twice. Without a bus the flag
    // stays false, so a later enable can still subscribe.
    if (_listening || !_eventBus) return;
    Listeners<CharacterController>(true);
    _listening = true;
}

void CharacterController::OnDisable() {
    // Undoes only a subscription that was made, so a component that never had a bus does not reach
    // for it.
    if (!_listening) return;
    Listeners<CharacterController>(false);
    _listening = false;
}

void CharacterController::OnDestroy() {
    // The checks cover a hero destroyed before Awake. The machines were built with a reference to
    // the container, so they are disposed before it is let go.
    if (_verticalMovementStateMachine) _verticalMovementStateMachine->Dispose();
    if (_horizontalMovementStateMachine) _horizontalMovementStateMachine->Dispose();
    // The container holds this component: let go of it so the two do not keep each other.
    _container = nullptr;
}

// ---- queries

bool CharacterController::IsRacing() const { return _isAlive && _gameplayService->InRaceState(); }

// Heights below 0.1 are layer -1. Above that, the threshold is subtracted before truncating, so a
// layer counts only once the hero is that far past it: with a threshold of 0.3, y = 1.2 gives 0
// and y = 1.4 gives 1. Truncation goes toward zero, so y = 0.2 becomes -0.1 and then 0, not -1.
int CharacterController::GetCurrentLayer(float yPosition) const {
    if (yPosition < 0.1f) return -1;
    return engine::Mathf::TruncateToInt(yPosition - _characterSettings->ChangeYLayerDistanceThreshold);
}

float CharacterController::GetHeight() const { return GetTransform()->Position().Y; }

float CharacterController::GetFallSpeed() const {
    // There is no machine before Awake and no state before its first step; both give a speed of 0.
    const BaseState* state = _verticalMovementStateMachine ? _verticalMovementStateMachine->CurrentState() : nullptr;
    if (!state) return 0.f;
    // Class tags, not casts: no state class derives from DivingState.
    if (state->IsExactly<States::DivingState>() || state->IsExactly<States::FallingState>())
        return static_cast<const States::FallingState*>(state)->CurrentFallSpeed();
    if (state->IsExactly<States::JumpFallingState>()) return _jumpFallingSpeed;
    return 0.f;
}

bool CharacterController::IsUnderSlideable() const {
    if (Position.Lane < 0) return false;
    std::shared_ptr<Level::Runtime::Obstacle> obstacle;
    // The order of the operands matters: the call fills obstacle, which the later two read.
    return _gameplayService->IsOverlappingObstacle(Position, obstacle, 0.f) && obstacle && obstacle->TestSlide();
}

engine::Animator* CharacterController::CharacterAnimator() const { return _animator.get(); }

// ---- placement

void CharacterController::SetOffsettedPosition(int x, int y, float z) {
    // Grid position and transform are both written before the lane is announced, so a listener
    // that runs at once sees the new place. The event goes out even when the lane is unchanged.
    Position = DataStructures::OffsettedGridPosition(x, y, z, _characterSettings->ZCollisionVolume);
    GetTransform()->SetPosition({static_cast<float>(x), static_cast<float>(y), z});
    DispatchMovedLanes(x);
}

void CharacterController::DispatchMovedLanes(int newLane) { engine::Forget(_eventBus->Dispatch(_laneEvents.Get(newLane))); }

void CharacterController::SetYLevel(int yLevel) {
    // Changes the grid level only; the transform keeps its height.
    Position.YLevel = yLevel;
    engine::Forget(_eventBus->Dispatch(Gameplay::Events::CharacterMovedYLevelEvent(yLevel)));
}

bool CharacterController::SetFellInHole(const Gameplay::FloorInfo& floorInfo) {
    // Rewritten on each call, so a floor at 0 or above clears an earlier fall.
    _fellInHole = floorInfo.YLevel < 0.f;
    // Takes the higher of the hero's own layer and the floor, so the level follows him down
    // instead of dropping at once. Over a floor of -2 with a threshold of 0.3, height 0.5 gives
    // level 0 and height 0.05 gives -1.
    if (_fellInHole) SetYLevel(engine::Mathf::TruncateToInt(std::max(static_cast<float>(GetCurrentLayer(GetHeight())), floorInfo.YLevel)));
    return _fellInHole;
}

// ---- animation

void CharacterController::SetAnimationTrigger(const std::string& name) {
    // Both animators get the trigger; code that wants the main one alone goes to _animator
    // directly, as the rocket handler does.
    if (!_isAlive) return;
    if (_animator) _animator->SetTrigger(name);
    if (_extraAnimator) _extraAnimator->SetTrigger(name);
}

void CharacterController::ResetAnimationTrigger(const std::string& name) {
    if (!_isAlive) return;
    if (_animator) _animator->ResetTrigger(name);
    if (_extraAnimator) _extraAnimator->ResetTrigger(name);
}

void CharacterController::PlayAnimation(const std::string& animationName, bool bypassAliveCheck) {
    // The bypass lets the resume handler restart the run animation before it marks the hero alive.
    // The extra animator is not played here; it follows triggers only.
    if (!_isAlive && !bypassAliveCheck) return;
    LogAnimation(animationName);
    if (_animator) _animator->Play(animationName);
}

void CharacterController::LogAnimation(const std::string& key) const { LogVerbose("Playing animation: ", key); }

void CharacterController::PlayAnimationTrigger(const std::string& key) {
    LogAnimation(key);
    SetAnimationTrigger(key);
}

// ---- the step

void CharacterController::FixedUpdate() {
    const float step = engine::Time::FixedDeltaTime();
    if (IsRacing()) {
        // The machines step first, so the move, the pickups and the collision test below work with
        // what this step's states decided.
        _verticalMovementStateMachine->PhysicsStep(step);
        _horizontalMovementStateMachine->PhysicsStep(step);
        MoveForward();
        HandleCollectables();
        CheckSpeedChange();
        _gameplayService->CheckSegmentChange();
        _gameplayService->CheckGameActions();
        // Last, because it may clear _isAlive: the movement and pickups above still count in the
        // step that kills the hero.
        HandleCollisions();
    } else if (!_isAlive && !(_levelService->GetSegmentPathType() == Level::Data::PathTypes::Bonus && _fellInHole)) {
        // Lowers a hero who is not alive, except after a fall into a hole on a bonus path, where
        // the tween from DoBonusPathDeathAnimation moves him.
        Fall();
    }
}

void CharacterController::Update() {
    // The parameter is a ratio: 1 at RunAnimationDefaultSpeed, 2 at twice that speed.
    if (IsRacing() && _animator) _animator->SetFloat(_characterSettings->SpeedMultiplierAnimationKey, _currentSpeed / RunAnimationDefaultSpeed);
}

void CharacterController::MoveForward() {
    // In a hole the hero makes no headway and no new row is announced.
    if (_fellInHole) return;
    const auto& transform = GetTransform();
    const engine::Vector3 position = transform->Position();
    // Holds what moved the hero since the last step's move, such as a lane tween; the forward move
    // below is not part of it.
    const engine::Vector3 moved = position - _lastPosition;
    const float length = moved.Magnitude();
    // A hero who has not moved gets the zero vector, which avoids dividing by a length of 0.
    _normalizedDirection = length > 0.f ? moved / length : engine::Vector3::Zero();
    // CheckSpeedChange runs after this in the step, so a speed it takes up moves the hero from the
    // next step on.
    const engine::Vector3 next = position + _gameplayService->GetSegmentDirection() * _currentSpeed * engine::Time::FixedDeltaTime();
    transform->SetPosition(next);
    _lastPosition = next;
    Position.Z = next.Z;
    const int row = engine::Mathf::FloorToInt(next.Z);
    // A row is announced when first reached: going from z = 4.9 to 5.2 announces row 5. A step
    // across several rows announces the last one, and moving back announces nothing, since the
    // mark is only raised here.
    if (row > _lastZReached) {
        _lastZReached = row;
        engine::Forget(_eventBus->Dispatch(Gameplay::Events::CharacterReachedNewRow(row, _currentSpeed)));
    }
}

void CharacterController::HandleCollectables() {
    if (!_gameplayService->CheckForCollectable(Position, _collected)) return;
    // One cue for the step, however many collectables it took.
    _audioService->PlaySfx(CollectCue);
    if (HKLogger::IsEnabled(LogLevel::Verbose))
        for (const auto& data : _collected)
            if (data) LogVerbose("Collected: ", data->Id());
}

void CharacterController::CheckSpeedChange() {
    const float speed = _gameplayService->GetCurrentSpeed();
    // Differences up to 0.1 are left alone, so a slow rise is applied in jumps: from 10, a speed
    // of 10.05 changes nothing and 10.2 is dispatched and taken up.
    if (std::fabs(_currentSpeed - speed) > 0.1f) {
        engine::Forget(_eventBus->Dispatch(_speedEvents.Get(Position.Z, speed)));
        // Asked again after the dispatch, so a change made by a listener that runs at once is
        // included.
        _currentSpeed = _gameplayService->GetCurrentSpeed();
    }
    // A pipe spin with settings has the last word over the speed taken above. After the spin, the
    // comparison above restores the service's speed once the two differ by more than 0.1.
    if (const auto* current = _horizontalMovementStateMachine->CurrentState())
        if (const auto* spin = current->AsPipeSpinning(); spin && spin->CurrentSettings()) _currentSpeed = spin->CurrentSettings()->SpinSpeed;
}

void CharacterController::HandleCollisions() {
    const bool sliding = _verticalMovementStateMachine->IsIn<States::SlidingState>();
    if (!_gameplayService->CheckForCollision(Position, GetTransform()->Position(), sliding, _obstacleHit)) return;
    LogVerbose("Playing animation: ", _characterSettings->DamageAnimationKey);
    // The running and sliding states report a fall into a hole before the hit; falling, jumping off
    // or diving into one they do not. A hole met at the hole's level is such a fall all the same:
    // the hero stays in it rather than being pushed back and climbing out. (A hole met at the
    // ground's level, as the gloves and the rocket meet it, is an obstacle like any other.)
    if (!_fellInHole && _obstacleHit && Position.YLevel < 0) {
        const auto data = _obstacleHit->ResolvedData();
        // An obstacle without data counts as no hole and leads to the normal death.
        _fellInHole = data && data->IsHole();
    }
    if (!_fellInHole) {
        // A dead hero is not moved by the jump or lane tweens any more: he drops from where he is.
        engine::Tweens::Kill(GetTransform().get());
        if (_obstacleHit) DoNormalDeathAnimation(*_obstacleHit);
    } else if (_levelService->GetSegmentPathType() == Level::Data::PathTypes::Bonus) {
        // Only the bonus path needs action here; after a fall on another path, Fall lowers the
        // hero in the following steps.
        DoBonusPathDeathAnimation();
    }
    // Released only now, because the death animation borrows the obstacle by reference.
    _obstacleHit = nullptr;
    // Cleared after the animations: SetAnimationTrigger ignores a dead hero, so clearing it
    // earlier would lose the damage triggers.
    _isAlive = false;
}

void CharacterController::DoNormalDeathAnimation(const Level::Runtime::Obstacle& obstacle) {
    SetAnimationTrigger(DamageTrigger);
    const_cast<Level::Runtime::Obstacle&>(obstacle).PlayCollisionSound();
    _audioService->PlaySfx(CollideCue);
    // Measured before the hero is moved, while Position still overlaps the obstacle.
    const float delta = _gameplayService->GetOverlappingDeltaWithObstacle(Position, obstacle);
    // Sets him back by the delta and a gap of 0.01: from z = 12 with a delta of 0.3 he lands at
    // 11.69. It also snaps him to whole lane and level, so running tweens must already be killed
    // or they would carry him off again.
    SetOffsettedPosition(Position.Lane, Position.YLevel, Position.Z - delta - 0.01f);
}

void CharacterController::DoBonusPathDeathAnimation() {
    const auto& transform = GetTransform();
    // Ends any jump or lane tween, leaving the slide below as the one that moves him.
    engine::Tweens::Kill(transform.get());
    // Slides forward by what his speed covers in one second: at speed 12, from local z = 40 to 52.
    auto slide = engine::Tweens::LocalMoveZ(transform, transform->LocalPosition().Z + _currentSpeed, 1.f);
    slide->SetUpdate(engine::TweenClock::Fixed);
    // The stumble goes to the main animator alone, the next trigger to both; that one needs
    // _isAlive, which the caller clears afterwards.
    if (_animator) _animator->SetTrigger(StumbleTrigger);
    SetAnimationTrigger(DamageStumbleTrigger);
}

void CharacterController::Fall() {
    const auto& transform = GetTransform();
    const engine::Vector3 position = transform->Position();
    // The height at which a hero in a hole comes to rest; otherwise the floor found below replaces
    // it.
    float target = -2.f;
    if (!_fellInHole) {
        // A copy, so shifting the probe in z leaves the hero's own position as it is.
        auto probe = Position;
        probe.Z -= _fallCollisionOffset;
        target = _gameplayService->GetFloorInfo(probe).YLevel;
    }
    // Moves at most speed times step and stops exactly at the target: at speed 10 and a step of
    // 0.02 s, 0.2 a step. A floor above him raises him at the same rate.
    transform->SetPosition(engine::Vector3::MoveTowards(position, {position.X, target, position.Z},
                                                        _characterSettings->FallSpeedWhenDead * engine::Time::FixedDeltaTime()));
}

// ---- events

template <class Input>
void CharacterController::Relay(bool blocked, const Input& input, std::string_view log) {
    // Dropped input reaches neither machine and leaves no log line.
    if (!IsRacing() || blocked) return;
    // Before the first step the machines have no state: such input is dropped.
    if (auto* vertical = _verticalMovementStateMachine->CurrentState()) input(*vertical);
    // Looked up after the vertical state has handled the input, so it reflects whatever that
    // handling changed.
    if (auto* horizontal = _horizontalMovementStateMachine->CurrentState()) input(*horizontal);
    HKLogger::Verbose(log);
}

engine::Task<> CharacterController::OnEvent(Hearthkit::EventBus::EventArgument<Input::Events::InputJumpEvent> e) {
    Relay(e->Blocked, [](BaseState& state) { state.OnJump(); }, "Triggered Jump");
    return engine::Task<>::Completed();
}

engine::Task<> CharacterController::OnEvent(Hearthkit::EventBus::EventArgument<Input::Events::InputMovedEvent> e) {
    const bool right = e->IsMovingRight;
    Relay(e->Blocked, [right](BaseState& state) { state.OnMove(right); }, right ? "Triggered Move Right" : "Triggered Move Left");
    return engine::Task<>::Completed();
}

engine::Task<> CharacterController::OnEvent(Hearthkit::EventBus::EventArgument<Input::Events::InputSlideEvent> e) {
    Relay(e->Blocked, [](BaseState& state) { state.OnSlide(); }, "Triggered Slide");
    return engine::Task<>::Completed();
}

engine::Task<> CharacterController::OnEvent(Gameplay::Events::StartGameEvent) {
    _currentSpeed = _gameplayService->GetCurrentSpeed();
    _isAlive = true;
    // Initialised before the change requests below, so that the states have their hero and
    // services when they are entered.
    _verticalMovementStateMachine->Initialize();
    _horizontalMovementStateMachine->Initialize();
    _verticalMovementStateMachine->ChangeToState(typeid(States::RunningState));
    _horizontalMovementStateMachine->ChangeToState(typeid(States::GoingStraightState));
    return engine::Task<>::Completed();
}

engine::Task<> CharacterController::OnEvent(Gameplay::Events::ResumeGameEvent) {
    const auto checkpoint = _gameplayService->GetNextCheckpoint();
    // Placed first, so the states entered below start from the checkpoint.
    SetOffsettedPosition(checkpoint.X, checkpoint.Y, static_cast<float>(checkpoint.Z));
    // Takes effect at once, unlike the scheduled change at the start of a game, so no step runs in
    // the state he died in.
    _verticalMovementStateMachine->ForceInstantStateChange(typeid(States::RunningState));
    _horizontalMovementStateMachine->ForceInstantStateChange(typeid(States::GoingStraightState));
    PlayAnimation(RunningAnimation, true);
    // Sent from here because MoveForward announces only rows beyond the furthest one reached, and
    // a checkpoint behind that would pass unannounced.
    engine::Forget(_eventBus->Dispatch(Gameplay::Events::CharacterReachedNewRow(checkpoint.Z, _currentSpeed)));
    engine::Forget(_eventBus->Dispatch(Gameplay::Events::RepositionCharacterAfterReviveGameEvent{}));
    _levelService->ResetSegment(checkpoint.Z);
    // Set once the position, the states and the segment are ready, so listeners running during the
    // dispatches above still find the hero not racing.
    _isAlive = true;
    return engine::Task<>::Completed();
}

engine::Task<> CharacterController::OnEvent(Gameplay::Events::RocketStoppedEvent e) {
    // Goes past the alive check and leaves the extra animator out; a rocket that stops in another
    // way triggers nothing.
    if (e.WithCollision && e.IsHoleCollision && _animator) _animator->SetTrigger(StumbleTrigger);
    return engine::Task<>::Completed();
}

void CharacterController::Describe(engine::content::Fields<CharacterController>& fields) {
    // The one authored reference; Awake resolves it to the animator that the methods above use.
    fields.Field("CharacterAnimator", &CharacterController::_characterAnimator);
}

} // namespace Tumblewick::CharacterMovement

TW_REGISTER_COMPONENT(Tumblewick::CharacterMovement::CharacterController);
TW_DI_INJECTABLE(Tumblewick::CharacterMovement::CharacterController);
