/*
 * Runs the spin as a chain of three tweens, where the completion of one starts the next:
 * InternalSpin moves the hero sideways, AroundThePipe turns him about the axis, OutToTheFarLane
 * brings him back to a lane and Finish hands over to GoingStraightState. One tween runs at a time
 * and is held in _tween, so killing that one stops the whole chain. The settings arrive through
 * PreEnterSetup, which has to run before OnEnter because the lengths, speed and axis are read from
 * them. The left and right states differ only in the bool they pass down the chain.
 */
#include "game/runner/CharacterMovement/States/PipeSpinningState.h"

#include <any>

#include "engine/content/Registration.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/data/DataStructures/Utils.h"
#include "game/runner/CharacterMovement/CharacterController.h"
#include "game/runner/CharacterMovement/States/HorizontalMovementState.h"
#include "game/runner/Gameplay/Camera/ICameraService.h"
#include "game/runner/Gameplay/Events/BoosterPipeEnteredEvent.h"
#include "game/runner/Gameplay/IGameplayService.h"
#include "game/runner/Level/Data/HighwayPipeSettings.h"
#include "game/runner/Level/ILevelService.h"
#include "game/services/Player/IUserService.h"

namespace Tumblewick::CharacterMovement::States {
namespace {
using Camera = Gameplay::Camera::VirtualCameraType;
using engine::Quaternion;
using engine::Vector3;
using Tumblewick::DataStructures::Utils;

// The hero's rotation outside the spin. Both sideways tweens use it as one end of their blend, and
// Finish sets it exactly.
const Quaternion Upright = Quaternion::LookRotation(Vector3::Forward(), Vector3::Up());
} // namespace

void PipeSpinningState::Initialize(CharacterController& characterController, engine::di::Container& container) {
    BaseState::Initialize(characterController, container);
    _eventBus = container.Resolve<Hearthkit::EventBus::IEventBus>();
    _cameraService = container.Resolve<Gameplay::Camera::ICameraService>();
    _gameplayService = container.Resolve<Gameplay::IGameplayService>();
    _levelService = container.Resolve<Level::ILevelService>();
    _userService = container.Resolve<Player::IUserService>();
    // The horizontal machine, in agreement with Axis(); the vertical states point the same field
    // at the vertical machine.
    _defaultStateMachine = &characterController.HorizontalMovementStateMachine();
    // Read once here, so the lanes of every later spin are worked out from this width.
    _pathWidth = _levelService->GetPathWidth();
}

// The tween callbacks hold this object as a raw pointer, so the running tween must be killed
// before the state goes away.
void PipeSpinningState::Dispose() {
    if (_tween) _tween->Kill();
    _tween = nullptr;
}

// Clears the old settings first, so a spin entered without arguments cannot reuse those of the
// previous pipe.
void PipeSpinningState::PreEnterSetup(StateArgs args) {
    _currentSettings = nullptr;
    if (args.empty()) return;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
    // exact: a shared_ptr to non-const settings would not be recognised, and the spin would run on
    // its fallback values.
    if (const auto* settings = std::any_cast<std::shared_ptr<const Level::Data::HighwayPipeSettings>>(&args.front()))
        _currentSettings = *settings;
}

void PipeSpinningState::OnEnter() {
    BaseState::OnEnter();
    // Set before the spin starts, because the physics steps of the running and sliding states skip
    // their floor checks while the lane is -1.
    _characterController->Position.Lane = -1;
    InternalSpin(SpinsRight());
}

// Reports the entry once per spin, from the place where it begins. A position without a block id
// is sent as an empty string, and missing settings as a start of 0.
void PipeSpinningState::SendAnalyticEvents() {
    const auto* blockId = _levelService->GetBlockId(engine::Mathf::TruncateToInt(_characterController->Position.Z));
    engine::Forget(_eventBus->Dispatch(Gameplay::Events::BoosterPipeEnteredEvent(
        _userService->GetCurrentLevel(), blockId ? *blockId : std::string(), _currentSettings ? _currentSettings->SpinStartZ : 0)));
}

// The point of the pipe's axis level with the hero. Taking his own Z keeps the vector between them
// across the track, so turning about it does not move him along the track.
Vector3 PipeSpinningState::AxisPoint() const {
    const auto axis = _currentSettings ? _currentSettings->SpinAxisPosition() : engine::Vector2();
    return {axis.X, axis.Y, _characterController->GetTransform()->Position().Z};
}

// Looks forward with the up vector running from the hero to the axis. Directly below the axis this
// equals Upright; beside it he leans a quarter turn.
Quaternion PipeSpinningState::FacingAxis() const {
    return Quaternion::LookRotation(Vector3::Forward(), AxisPoint() - _characterController->GetTransform()->Position());
}

// Linear easing keeps the turning speed constant, and the fixed clock moves the hero in step with
// physics. Each stage passes its tween here last, after its callbacks are set.
void PipeSpinningState::Track(std::shared_ptr<engine::Tween> tween) {
    tween->SetEase(engine::Ease::Linear).SetUpdate(engine::TweenClock::Fixed);
    _tween = std::move(tween);
}

void PipeSpinningState::InternalSpin(bool right) {
    SendAnalyticEvents();
    _cameraService->AddCameraEffect(Camera::CameraSpin);
    const float spinLength = _currentSettings ? static_cast<float>(_currentSettings->SpinLength) : 1.f;
    // Length over speed gives seconds: a length of 20 at speed 10 takes 2. Without settings or a
    // positive speed the time is 0.
    _spinTime = _currentSettings && _currentSettings->SpinSpeed > 0.f ? spinLength / _currentSettings->SpinSpeed : 0.f;
    const float width = static_cast<float>(_pathWidth);
    // Lane centres lie on whole X values, so the path's edge is half a lane beyond the outer one.
    // With a width of 3, a right spin goes from 2 to 2.5 and a left spin from 0 to -0.5.
    const float edge = right ? width - 0.5f : -0.5f;
    const float from = right ? width - 1.f : 0.f;
    // Taken once, before the hero moves, so the blend has a fixed end while his position changes.
    _targetRotation = FacingAxis();
    // A spin started over an unfinished one must stop it, or two tweens would move the same
    // transform.
    if (_tween) _tween->Kill();
    const auto& transform = _characterController->GetTransform();
    auto toEdge = engine::Tweens::LocalMoveX(transform, edge, 0.5f / spinLength);
    toEdge->OnUpdate([this, from, edge] {
        const auto& t = _characterController->GetTransform();
        // The blend follows the actual X rather than elapsed time, so the lean matches how far out
        // he is: halfway at 2.25 on the way from 2 to 2.5.
        t->SetRotation(Quaternion::Slerp(Upright, _targetRotation, Utils::Remap(from, edge, 0.f, 1.f, t->LocalPosition().X, true)));
    });
    toEdge->OnComplete([this, right] { AroundThePipe(right); });
    Track(std::move(toEdge));
}

// Carries the hero over the top of the pipe to the mirrored point on its other side. Angles are
// counted from straight below the axis.
void PipeSpinningState::AroundThePipe(bool right) {
    const Vector3 fromAxis = _characterController->GetTransform()->Position() - AxisPoint();
    const float c = Vector3::Angle(Vector3::Down(), fromAxis);
    // Angle returns the unsigned 0 to 180 degrees, so the side must come from the direction. With
    // c at 60, a right spin runs from 60 up to 300 and a left one from 300 down to 60, both
    // covering 240 degrees.
    const float start = right ? c : 360.f - c;
    const float end = right ? 360.f - c : c;
    _angle = start;
    auto around = engine::Tweens::To<float>([this] { return _angle; },
                                            [this](float angle) {
                                                const auto& t = _characterController->GetTransform();
                                                // RotateAround takes a step, not an absolute angle,
                                                // so only the difference from the last applied angle
                                                // is passed. _angle must be updated after it, or the
                                                // same turn would be applied again.
                                                t->RotateAround(AxisPoint(), Vector3::Forward(), angle - _angle);
                                                _angle = angle;
                                                // Replaces whatever rotation the step left, so the
                                                // up axis points at the pipe's axis at each update.
                                                t->SetRotation(FacingAxis());
                                            },
                                            end, _spinTime);
    around->From(start).SetTarget(_characterController->GetTransform());
    around->OnComplete([this, right] { OutToTheFarLane(right); });
    Track(std::move(around));
}

// The mirror of the entry: a right spin comes out in lane 0 and a left one in the last lane. With
// a width of 3, the right exit runs from -0.5 to 0 and the left from 2.5 to 2.
void PipeSpinningState::OutToTheFarLane(bool right) {
    const float width = static_cast<float>(_pathWidth);
    const int exitLane = right ? 0 : _pathWidth - 1;
    const float from = right ? -0.5f : width - 0.5f;
    const float spinLength = _currentSettings ? static_cast<float>(_currentSettings->SpinLength) : 1.f;
    // The lane becomes valid before the move inwards, so floor checks that skip lane -1 resume
    // during this last stage.
    _characterController->Position.Lane = exitLane;
    const auto& transform = _characterController->GetTransform();
    // Kept so the blend to Upright starts from the lean the turn ended with, without a jump.
    _exitStartRotation = transform->Rotation();
    auto out = engine::Tweens::LocalMoveX(transform, static_cast<float>(exitLane), 0.5f / spinLength);
    out->OnUpdate([this, from, exitLane] {
        const auto& t = _characterController->GetTransform();
        t->SetRotation(Quaternion::Slerp(_exitStartRotation, Upright,
                                         Utils::Remap(from, static_cast<float>(exitLane), 0.f, 1.f, t->LocalPosition().X, true)));
    });
    out->OnComplete([this] { Finish(); });
    Track(std::move(out));
}

void PipeSpinningState::Finish() {
    _characterController->GetTransform()->SetRotation(Upright);
    _cameraService->RemoveCameraEffect(Camera::CameraSpin);
    // Listeners of lane changes learn where the spin left the hero.
    _characterController->DispatchMovedLanes(_characterController->Position.Lane);
    // Last, so the rotation, camera and lane notice are settled before the next state takes over.
    ChangeToState<GoingStraightState>();
}

void PipeSpinningState::Describe(engine::content::Fields<PipeSpinningState>& fields) { fields.Base<BaseState>(); }
void PipeSpinningLeftState::Describe(engine::content::Fields<PipeSpinningLeftState>& fields) { fields.Base<PipeSpinningState>(); }
void PipeSpinningRightState::Describe(engine::content::Fields<PipeSpinningRightState>& fields) { fields.Base<PipeSpinningState>(); }

TW_REGISTER_TYPE(PipeSpinningLeftState);
TW_REGISTER_TYPE(PipeSpinningRightState);

} // namespace Tumblewick::CharacterMovement::States
