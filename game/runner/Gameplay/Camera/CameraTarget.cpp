/*
 * Computes the point the cameras follow from a snapshot of the hero and two remembered heights,
 * the whole-level _targetY and the eased _currentY. In the race FixedUpdate drives it: ReadHero
 * takes the snapshot and Follow turns it into a position. A jump and the repositioning after a
 * revive also write _targetY, and the latter places the point at once. Follow advances _currentY,
 * so an extra call moves the height further.
 */
#include "game/runner/Gameplay/Camera/CameraTarget.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/CharacterMovement/CharacterController.h"
#include "game/runner/CharacterMovement/States/FallingState.h"
#include "game/runner/CharacterMovement/States/JumpingState.h"
#include "game/runner/CharacterMovement/States/PipeSpinningState.h"
#include "game/runner/CharacterMovement/States/RunningState.h"
#include "game/runner/CharacterMovement/States/SlidingState.h"
#include "game/runner/Gameplay/Gameplay/Camera/CameraSettings.h"
#include "game/runner/Gameplay/IGameplayService.h"
#include "game/runner/Level/ILevelService.h"

namespace Tumblewick::Gameplay {

namespace Movement = CharacterMovement;
namespace States = CharacterMovement::States;

void CameraTarget::Construct(std::shared_ptr<Gameplay::Camera::CameraSettings> cameraSettings, std::shared_ptr<IGameplayService> gameplayService,
                             std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<Level::ILevelService> levelService) {
    _cameraSettings = std::move(cameraSettings);
    _gameplayService = std::move(gameplayService);
    _eventBus = std::move(eventBus);
    _levelService = std::move(levelService);
}

void CameraTarget::OnEnable() {
    // shared_from_this yields a base pointer, so it is cast back to the type that implements the
    // listener interfaces. Each listener added here is removed in OnDisable.
    _eventBus->AddListener<Events::StateChangedEvent>(std::static_pointer_cast<CameraTarget>(shared_from_this()));
    _eventBus->AddListener<Events::RepositionCharacterAfterReviveGameEvent>(std::static_pointer_cast<CameraTarget>(shared_from_this()));
}

void CameraTarget::OnDisable() {
    auto self = std::static_pointer_cast<CameraTarget>(shared_from_this());
    _eventBus->RemoveListener<Events::StateChangedEvent>(self);
    _eventBus->RemoveListener<Events::RepositionCharacterAfterReviveGameEvent>(self);
}

void CameraTarget::FixedUpdate() {
    // Outside the race state the point stays where it is, except for the update made by the revive
    // handler.
    if (_gameplayService->InRaceState()) UpdateCameraTarget(false);
}

CameraTarget::HeroView CameraTarget::ReadHero() const {
    HeroView view;
    auto hero = _character.Get();
    // Without a hero the view keeps its defaults: lane 1, height 0 and no state flags.
    if (!hero) return view;
    const Movement::BaseState* vertical = hero->VerticalMovementStateMachine().CurrentState();
    const Movement::BaseState* horizontal = hero->HorizontalMovementStateMachine().CurrentState();
    // A state machine may have no current state; its flags then stay false, and Follow keeps the
    // old target level.
    view.Falling = vertical && vertical->IsFalling();
    view.RunningOrSliding = vertical && vertical->IsRunningOrSliding();
    view.PipeSpinning = horizontal && horizontal->AsPipeSpinning();
    const engine::Vector3 position = hero->GetTransform()->Position();
    view.Height = position.Y;
    view.Z = position.Z;
    view.YLevel = hero->Position.YLevel;
    view.Lane = hero->Position.Lane;
    return view;
}

void CameraTarget::UpdateCameraTarget(bool forceY) {
    if (!_character.Get()) return;
    GetTransform()->SetPosition(Follow(ReadHero(), forceY, engine::Time::DeltaTime()));
}

engine::Vector3 CameraTarget::Follow(const HeroView& hero, bool forceY, float deltaTime) {
    float y;
    // Compares with the level being held, not the eased height. With _targetY 2 and _currentY 2.0,
    // a hero falling at 1.4 pulls the point to 1.4, while one at 2.6 leaves it at 2.0. The minimum
    // keeps a point that is already lower from rising. forceY has no effect in this branch.
    if (hero.Falling && hero.Height < static_cast<float>(_targetY)) {
        y = std::min(_currentY, hero.Height); // drops with the hero, no easing
    } else {
        // Only contact with the ground changes the level here, so a jump's arc does not move the
        // camera up and down.
        if (hero.RunningOrSliding) _targetY = hero.YLevel;
        const auto target = static_cast<float>(_targetY);
        // Moves by at most SmoothSpeed times deltaTime without overshooting: at speed 5 and 0.02
        // s, a point at 0 with target 1 goes to 0.1.
        y = forceY ? target : engine::Mathf::MoveTowards(_currentY, target, _cameraSettings->SmoothSpeed * deltaTime);
    }
    // The clamped value is what is stored, so easing resumes from the ground and not from a depth
    // below it.
    _currentY = y > 0.f ? y : 0.f;
    // Lane 1 lies at x = 1 whatever the offset; with XOffset 0.8, lanes 0 and 2 give 0.2 and 1.8.
    float x = _cameraSettings->XOffset * static_cast<float>(hero.Lane - 1) + 1.f;
    // The lane is ignored during a pipe spin. The width is converted before halving, so 3 gives
    // 1.5 and not 1.
    if (hero.PipeSpinning) x = static_cast<float>(_levelService->GetPathWidth()) * 0.5f;
    return {x, _currentY, hero.Z};
}

engine::Task<> CameraTarget::OnEvent(Events::StateChangedEvent e) {
    // The type must be exactly JumpingState; a state derived from it does not match. Reading the
    // level here covers a change that no physics step has picked up yet.
    if (e.NewState == typeid(States::JumpingState))
        if (auto hero = _character.Get()) _targetY = hero->Position.YLevel; // the take-off level
    return engine::Task<>::Completed();
}

engine::Task<> CameraTarget::OnEvent(Events::RepositionCharacterAfterReviveGameEvent) {
    // Set before the update because Follow takes the hero's level only when he is running or
    // sliding. With forceY the point then jumps to that level instead of easing from where the
    // hero died.
    if (auto hero = _character.Get()) _targetY = hero->Position.YLevel;
    UpdateCameraTarget(true);
    return engine::Task<>::Completed();
}

void CameraTarget::Describe(engine::content::Fields<CameraTarget>& fields) { fields.Field("Character", &CameraTarget::_character); }

TW_REGISTER_COMPONENT(CameraTarget);
TW_DI_INJECTABLE(CameraTarget);

} // namespace Tumblewick::Gameplay
