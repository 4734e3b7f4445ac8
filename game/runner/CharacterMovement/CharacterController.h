#pragma once
// The hero's scene component. Each physics step, while racing, it steps the vertical then the
// horizontal movement machine, moves forward at the current speed, collects, adopts speed changes,
// checks the segment and the game actions and resolves collisions; a dead hero falls to the floor.
// Each frame it only sets the run-animation speed. Input events reach the current vertical state,
// then the current horizontal one, while racing and unblocked; input before the machines' first
// step (no current state yet) is ignored.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Ref.h"
#include "engine/core/Component.h"
#include "engine/di/Types.h"
#include "engine/math/Vector3.h"
#include "framework/core/EventBus/IEventListener.h"
#include "framework/core/EventBus/ReferenceEventPool.h"
#include "game/data/DataStructures/OffsettedGridPosition.h"
#include "game/runner/CharacterMovement/CharacterSettings.h"
#include "game/runner/CharacterMovement/ILaneChangeCharacter.h"
#include "game/runner/CharacterMovement/StateMachine.h"
#include "game/runner/Gameplay/IGameplayService.h"
#include "game/runner/Gameplay/Events/ResumeGameEvent.h"
#include "game/runner/Gameplay/Events/RocketStoppedEvent.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"
#include "game/runner/Input/Events/InputJumpEvent.h"
#include "game/runner/Input/Events/InputMovedEvent.h"
#include "game/runner/Input/Events/InputSlideEvent.h"

namespace engine {
class Animator;
}
namespace engine::content {
template <class T>
class Fields;
}
namespace Tumblewick::Gameplay::Events {
// Made and sent by CharacterController.cpp; the pools below only hold them.
struct CharacterChangedSpeed;
struct CharacterMovedLanes;
} // namespace Tumblewick::Gameplay::Events
namespace engine::di {
class Container;
}
namespace Hearthkit::EventBus {
class IEventBus;
}
namespace Tumblewick::Audio {
class IAudioService;
}
namespace Tumblewick::Level {
class ILevelService;
}
namespace Tumblewick::Level::Data {
class CollectableData;
}
namespace Tumblewick::Level::Runtime {
class Obstacle;
}

namespace Tumblewick::CharacterMovement {

class StatesConfiguration;

class CharacterController : public engine::Component,
                            public ILaneChangeCharacter,
                            public Hearthkit::EventBus::IEventListener<Input::Events::InputJumpEvent>,
                            public Hearthkit::EventBus::IEventListener<Input::Events::InputMovedEvent>,
                            public Hearthkit::EventBus::IEventListener<Input::Events::InputSlideEvent>,
                            public Hearthkit::EventBus::IEventListener<Gameplay::Events::StartGameEvent>,
                            public Hearthkit::EventBus::IEventListener<Gameplay::Events::ResumeGameEvent>,
                            public Hearthkit::EventBus::IEventListener<Gameplay::Events::RocketStoppedEvent> {
public:
    using Interfaces = engine::di::Types<ILaneChangeCharacter>;
    using Inject = engine::di::Deps<Gameplay::IGameplayService, Hearthkit::EventBus::IEventBus, CharacterSettings, Audio::IAudioService,
                                    Level::ILevelService, engine::di::Container, engine::di::Id<"Vertical", StatesConfiguration>,
                                    engine::di::Id<"Horizontal", StatesConfiguration>>;

    static constexpr float RunAnimationDefaultSpeed = 5.f;

    CharacterController();
    ~CharacterController() override;

    void Construct(std::shared_ptr<Gameplay::IGameplayService> gameplayService, std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus,
                   std::shared_ptr<CharacterSettings> characterSettings, std::shared_ptr<Audio::IAudioService> audioService,
                   std::shared_ptr<Level::ILevelService> levelService, std::shared_ptr<engine::di::Container> container,
                   std::shared_ptr<StatesConfiguration> verticalStatesConfiguration,
                   std::shared_ptr<StatesConfiguration> horizontalStatesConfiguration);

    // Lane (-1 while spinning around a booster pipe), height level, row and collision length.
    DataStructures::OffsettedGridPosition Position;

    const CharacterSettings& GetCharacterSettings() const { return *_characterSettings; }
    IStateMachine& VerticalMovementStateMachine() { return *_verticalMovementStateMachine; }
    IStateMachine& HorizontalMovementStateMachine() { return *_horizontalMovementStateMachine; }
    const IStateMachine& VerticalMovementStateMachine() const { return *_verticalMovementStateMachine; }
    const IStateMachine& HorizontalMovementStateMachine() const { return *_horizontalMovementStateMachine; }
    float CurrentSpeed() const noexcept { return _currentSpeed; }
    bool IsAlive() const noexcept { return _isAlive; }
    bool IsRacing() const;
    // The unit direction of the movement since the previous forward move; zero when there was none.
    engine::Vector3 GetNormalizedDirection() const noexcept { return _normalizedDirection; }
    float GetJumpFallingSpeed() const noexcept { return _jumpFallingSpeed; }
    void SetJumpFallingSpeed(float value) noexcept { _jumpFallingSpeed = value; }
    // -1 below 0.1, else the height less ChangeYLayerDistanceThreshold, truncated.
    int GetCurrentLayer(float yPosition) const;
    void SetExtraAnimator(std::shared_ptr<engine::Animator> animator) { _extraAnimator = std::move(animator); }
    engine::Animator* CharacterAnimator() const;

    // Places the hero on a lane, a level and a row, and announces the lane.
    void SetOffsettedPosition(int x, int y, float z);
    // Announced also when it does not change.
    void SetYLevel(int yLevel);
    // Whether the floor is a hole; if so the hero's level follows it down.
    bool SetFellInHole(const Gameplay::FloorInfo& floorInfo);
    // The fall speed of the current vertical state (diving, falling, jump-falling), else 0.
    float GetFallSpeed() const override;
    // Only while alive, on the main animator and the extra one.
    void SetAnimationTrigger(const std::string& name);
    void ResetAnimationTrigger(const std::string& name);
    void PlayAnimation(const std::string& animationName, bool bypassAliveCheck = false);
    // "Playing animation: " and the key at verbose level (the text is built only when that level is on).
    void LogAnimation(const std::string& key) const;
    // LogAnimation, then SetAnimationTrigger.
    void PlayAnimationTrigger(const std::string& key);
    // On a lane and overlapping an obstacle whose slide test passes (animated slideables too).
    bool IsUnderSlideable() const;
    // The lane's move event, from the pool.
    void DispatchMovedLanes(int newLane);

    // ILaneChangeCharacter
    DataStructures::OffsettedGridPosition GetOffsettedGridPosition() const override { return Position; }
    float GetHeight() const override;
    float ChangeYLayerDistanceThreshold() const override { return _characterSettings->ChangeYLayerDistanceThreshold; }

    engine::Task<> OnEvent(Hearthkit::EventBus::EventArgument<Input::Events::InputJumpEvent> e) override;
    engine::Task<> OnEvent(Hearthkit::EventBus::EventArgument<Input::Events::InputMovedEvent> e) override;
    engine::Task<> OnEvent(Hearthkit::EventBus::EventArgument<Input::Events::InputSlideEvent> e) override;
    engine::Task<> OnEvent(Gameplay::Events::StartGameEvent) override;
    engine::Task<> OnEvent(Gameplay::Events::ResumeGameEvent) override;
    engine::Task<> OnEvent(Gameplay::Events::RocketStoppedEvent e) override;

    static void Describe(engine::content::Fields<CharacterController>& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void MoveForward();
    void HandleCollectables();
    void CheckSpeedChange();
    void HandleCollisions();
    void DoNormalDeathAnimation(const Level::Runtime::Obstacle& obstacle);
    void DoBonusPathDeathAnimation();
    void Fall();
    // Hands an unblocked input to the current vertical state, then the horizontal one, while racing.
    template <class Input>
    void Relay(bool blocked, const Input& input, std::string_view log);
    template <class Self>
    void Listeners(bool add);

    static constexpr float _fallCollisionOffset = 0.1f;

    std::unique_ptr<StateMachine> _verticalMovementStateMachine;
    std::unique_ptr<StateMachine> _horizontalMovementStateMachine;
    float _currentSpeed = 0.f;
    bool _isAlive = true;
    // In a hole: set by the running and sliding states, and by a death in a hole from the air.
    bool _fellInHole = false;
    float _jumpFallingSpeed = 0.f;
    engine::Vector3 _lastPosition;
    engine::Vector3 _normalizedDirection;
    int _lastZReached = 0;
    bool _listening = false;

    engine::content::Ref<engine::Animator> _characterAnimator;
    std::shared_ptr<engine::Animator> _animator; // _characterAnimator, taken when the hero wakes
    std::shared_ptr<engine::Animator> _extraAnimator;
    std::shared_ptr<StatesConfiguration> _verticalStatesConfiguration;
    std::shared_ptr<StatesConfiguration> _horizontalStatesConfiguration;
    std::shared_ptr<CharacterSettings> _characterSettings;
    std::shared_ptr<engine::di::Container> _container;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    std::shared_ptr<Audio::IAudioService> _audioService;
    std::shared_ptr<Gameplay::IGameplayService> _gameplayService;
    std::shared_ptr<Level::ILevelService> _levelService;

    // Reused each step: what was collected, the obstacle hit, the pooled reference events.
    std::vector<std::shared_ptr<Level::Data::CollectableData>> _collected;
    std::shared_ptr<Level::Runtime::Obstacle> _obstacleHit;
    // Ready from the start (sized in the constructor); the game action service keeps the last lane
    // change, so two of those.
    Hearthkit::EventBus::ReferenceEventPool<Gameplay::Events::CharacterChangedSpeed> _speedEvents;
    Hearthkit::EventBus::ReferenceEventPool<Gameplay::Events::CharacterMovedLanes> _laneEvents;
};

} // namespace Tumblewick::CharacterMovement
