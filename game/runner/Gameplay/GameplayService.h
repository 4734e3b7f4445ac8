/*
 * Declares the state of a run and the grid questions that the hero's movement asks against it.
 * Event types reach the service as a listener, the per-step checks are called with a position, and
 * small getters hand out what is stored in the fields. For overlaps, candidate obstacles are
 * gathered first and compared with a threshold afterwards. Raw obstacle pointers are returned only
 * by private helpers; the interface hands obstacles out as shared pointers.
 */
#pragma once
// The rules of a run (see IGameplayService). Bound once for the application, so its fields carry
// over from one run to the next; every listener completes at once, so an unawaited dispatch has run
// all its listeners when it returns (HitObstacle relies on that).
#include <memory>

#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Types.h"
#include "framework/core/EventBus/IEventListener.h"
#include "framework/core/EventBus/ReferenceEventPool.h"
#include "game/runner/GameActions/Acceleration/AccelerationStartedEvent.h"
#include "game/runner/GameActions/RestoreSpeed/RestoreSpeedStartedEvent.h"
#include "game/runner/Gameplay/Events/CharacterDeathEvent.h"
#include "game/runner/Gameplay/Events/CollectableDestroyedEvent.h"
#include "game/runner/Gameplay/Events/QuitGameEvent.h"
#include "game/runner/Gameplay/Events/ResumeGameEvent.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"
#include "game/runner/Gameplay/IGameplayService.h"
#include "game/runner/Gameplay/WorldCurve/Events/ChangeCurveEvent.h"
#include "game/runner/Level/Data/Enums.h"
#include "game/runner/Level/Events/LevelServiceInitializedEvent.h"

namespace Hearthkit::EventBus {
class IEventBus;
}
namespace engine {
class Tween;
}
namespace Tumblewick::Level {
class ILevelService;
}
namespace Tumblewick::Player {
class IUserService;
}
namespace Tumblewick::Level::Runtime {
class Collectable;
}
namespace Tumblewick::Gameplay::Camera {
class ICameraService;
}

namespace Tumblewick::Gameplay {

class IGameActionService;
class ICoinCollectedService;

// The object must be owned by a shared_ptr before shared_from_this is called. Inside the
// constructor that call throws std::bad_weak_ptr, so work that hands the service out as a listener
// belongs in Initialize. Each IEventListener base has its own OnEvent override below.
class GameplayService final : public IGameplayService,
                              public engine::di::IInitializable,
                              public engine::di::IDisposable,
                              public Hearthkit::EventBus::IEventListener<Events::StartGameEvent>,
                              public Hearthkit::EventBus::IEventListener<Level::Events::LevelServiceInitializedEvent>,
                              public Hearthkit::EventBus::IEventListener<Events::ResumeGameEvent>,
                              public Hearthkit::EventBus::IEventListener<GameActions::Acceleration::AccelerationStartedEvent>,
                              public Hearthkit::EventBus::IEventListener<GameActions::RestoreSpeed::RestoreSpeedStartedEvent>,
                              public Hearthkit::EventBus::IEventListener<Events::CollectableDestroyedEvent>,
                              public Hearthkit::EventBus::IEventListener<Events::CharacterDeathEvent>,
                              public Hearthkit::EventBus::IEventListener<Events::QuitGameEvent>,
                              public std::enable_shared_from_this<GameplayService> {
public:
    using Interfaces = engine::di::Types<IGameplayService, engine::di::IInitializable, engine::di::IDisposable>;
    using Inject = engine::di::Deps<Level::ILevelService, IGameActionService, Hearthkit::EventBus::IEventBus, Player::IUserService,
                                    ICoinCollectedService, Camera::ICameraService>;

    // The parameters follow the order of the Inject list above; change both together. The fields
    // are declared in another order, and C++ initialises them in that one.
    GameplayService(std::shared_ptr<Level::ILevelService> levelService, std::shared_ptr<IGameActionService> gameActionService,
                    std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<Player::IUserService> userService,
                    std::shared_ptr<ICoinCollectedService> coinCollectedService, std::shared_ptr<Camera::ICameraService> cameraService);
    ~GameplayService() override;

    bool CanMoveToLane(const CharacterMovement::ILaneChangeCharacter& character, int targetLane, float switchLaneDelay,
                       float coyoteEffectDuration) override;
    bool CheckForCollectable(Position position, std::vector<std::shared_ptr<Level::Data::CollectableData>>& collectablesCollected) override;
    bool CheckForCollision(Position position, engine::Vector3 characterPosition, bool isSliding, std::shared_ptr<Obstacle>& obstacle) override;
    // Answers false in every state; the end of a run is read from InFinishedState.
    bool CheckGoal() override { return false; }
    bool CheckSegmentChange() override;
    void CheckGameActions() override;
    float GetCurrentSpeed() override;
    FloorInfo GetFloorInfo(Position position) override;
    Level::Data::LevelGoalType GetGoalType() override { return _goalType; }
    int GetLevelLength() override;
    engine::Vector3Int GetNextCheckpoint() override;
    float GetOverlappingDeltaWithObstacle(Position position, const Obstacle& obstacle) override;
    // Direction and origin are both zero vectors until set, and a zero direction cannot be
    // normalised.
    engine::Vector3 GetSegmentDirection() override { return _segmentDirection; }
    engine::Vector3 GetSegmentOrigin() override { return _segmentOrigin; }
    bool InFinishedState() override { return _state == GameState::FINISHED; }
    // True for RUNNING alone. SETUP, INTRO, PAUSE and SPECIAL_EVENT give false although the run is
    // not finished, so a false answer does not mean that it has ended.
    bool InRaceState() override { return _state == GameState::RUNNING; }
    bool IsFallingEnabled() override { return _fallingEnabled; }
    bool IsOverlappingObstacle(Position position, std::shared_ptr<Obstacle>& obstacle, float minOverlappingDelta) override;
    void SetFallingEnabled(bool value) override { _fallingEnabled = value; }
    // Null takes the pipe out of use. The settings are shared, not copied, and const here, so the
    // service cannot change them through this pointer.
    void SetHighwayPipeSettings(std::shared_ptr<const Level::Data::HighwayPipeSettings> settings) override {
        _highwayPipeSettings = std::move(settings);
    }
    std::shared_ptr<const Level::Data::HighwayPipeSettings> GetHighwayPipeSettings() override { return _highwayPipeSettings; }

    void Initialize() override;
    void Dispose() override;

    engine::Task<> OnEvent(Events::StartGameEvent) override;
    engine::Task<> OnEvent(Level::Events::LevelServiceInitializedEvent) override;
    engine::Task<> OnEvent(Events::ResumeGameEvent) override;
    engine::Task<> OnEvent(GameActions::Acceleration::AccelerationStartedEvent e) override;
    engine::Task<> OnEvent(GameActions::RestoreSpeed::RestoreSpeedStartedEvent e) override;
    engine::Task<> OnEvent(Events::CollectableDestroyedEvent e) override;
    engine::Task<> OnEvent(Events::CharacterDeathEvent) override;
    engine::Task<> OnEvent(Events::QuitGameEvent) override;

    // State and LastCharacterPosition exist on the concrete class only; code that holds an
    // IGameplayService cannot call them.
    GameState State() const noexcept { return _state; }
    Position LastCharacterPosition() const noexcept { return _lastCharacterPosition; }

private:
    int LastRow() const;
    float SegmentSpeed();
    void ChangeSpeed(float targetSpeed, float duration);
    // The probes of a step take no references: the grid's obstacles live while the step reads them.
    Obstacle* FindOverlappingObstacle(Position position, float minOverlappingDelta);
    Obstacle* CheckOverlappingAtGridPosition(Position position, engine::Vector3Int cell, float minOverlappingDelta);
    Obstacle* HandleHolesDetectionWithPowerUps(Obstacle* obstacle, engine::Vector3Int cell);
    // The cells FindOverlappingObstacle probes for a position (its row, the next, the one before,
    // those in the grid), each looked up once, so that several thresholds cost one probe.
    struct OverlapCandidates {
        // Must stay within 0 to 3, the length of both arrays; First reads no slot from Count on.
        int Count = 0;
        // A null entry is skipped by First, whatever its Delta says.
        Obstacle* Found[3] = {};
        float Delta[3] = {};
        // What FindOverlappingObstacle answers for this delta.
        Obstacle* First(float minOverlappingDelta) const noexcept {
            // The first slot above the threshold wins, not the largest overlap. With three
            // obstacles and deltas 0.2, 0.6 and 0.9, a minimum of 0.5 returns slot 1 although slot
            // 2 overlaps more, and a minimum of 0.1 returns slot 0. The comparison is strict, so a
            // minimum of 0.9 returns null, as does a Count of 0.
            for (int i = 0; i < Count; ++i)
                if (Found[i] && Delta[i] > minOverlappingDelta) return Found[i];
            return nullptr;
        }
    };
    OverlapCandidates OverlapsAt(Position position);
    // Takes the owning pointer where the probes give raw ones: a caller with its own copy keeps
    // the obstacle alive even if a listener drops it from the grid during a dispatch.
    bool HitObstacle(const std::shared_ptr<Obstacle>& obstacle);
    void DestroyObstacle(const std::shared_ptr<Obstacle>& obstacle);
    void FinishReached();

    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    std::shared_ptr<Level::ILevelService> _levelService;
    std::shared_ptr<IGameActionService> _gameActionService;
    std::shared_ptr<Player::IUserService> _userService;
    std::shared_ptr<ICoinCollectedService> _coinCollectedService;
    std::shared_ptr<Camera::ICameraService> _cameraService;

    Level::Data::LevelGoalType _goalType = Level::Data::LevelGoalType::ReachEnd;
    Position _lastCharacterPosition;
    engine::Vector3 _segmentDirection{};
    engine::Vector3 _segmentOrigin{};
    GameState _state = GameState::NONE;
    bool _fallingEnabled = true;
    float _currentSpeed = 0.f;
    std::shared_ptr<engine::Tween> _tweenSpeed;
    // An event from this pool is shared by its listeners. WorldCurveService reads both fields
    // before its handler returns, and its tweens keep nothing of the event, so that listener does
    // not stand in the way of reuse.
    Hearthkit::EventBus::ReferenceEventPool<WorldCurve::Events::ChangeCurveEvent> _curveEvents{1};
    std::shared_ptr<const Level::Data::HighwayPipeSettings> _highwayPipeSettings;
    static constexpr std::size_t CollectableRoom = 128;
    // These pointers own nothing: an entry may be used only while the collectable is kept alive
    // elsewhere.
    std::vector<Level::Runtime::Collectable*> _collectablesNear;
};

} // namespace Tumblewick::Gameplay
