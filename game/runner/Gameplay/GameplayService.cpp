/*
 * Answers the hero's movement questions against the level's collision grid and settles what
 * follows: hits, pickups, segment changes and the finish. CheckForCollision stores the hero's
 * position, and the speed, segment and checkpoint queries take their row from it, so within a step
 * it has to come before them. Grid layers are numbered one above the levels, layer 0 holding level
 * -1. Power-ups are not tracked here but asked of the action service by tag at the moment of use.
 * Initialize subscribes to the events that reset, start and resume the run; after Dispose the
 * level service is gone and the grid must not be queried.
 */
#include "game/runner/Gameplay/GameplayService.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/data/DataStructures/OffsettedGridPositionExtensions.h"
#include "game/runner/CharacterMovement/ILaneChangeCharacter.h"
#include "game/runner/Gameplay/Camera/ICameraService.h"
#include "game/runner/Gameplay/Events/DestroyedObstacleEvent.h"
#include "game/runner/Gameplay/Events/HitObstacleEvent.h"
#include "game/runner/Gameplay/ICoinCollectedService.h"
#include "game/runner/Gameplay/IGameActionService.h"
#include "game/runner/Gameplay/Intro/Events/StartOutroEvent.h"
#include "game/runner/Gameplay/ListenerRegistration.h"
#include "game/runner/Gameplay/WorldCurve/Events/ChangeCurveEvent.h"
#include "game/runner/Level/Data/CollectableData.h"
#include "game/runner/Level/Data/ObstacleData.h"
#include "game/runner/Level/Data/ObstacleDataCell.h"
#include "game/runner/Level/ILevelService.h"
#include "game/runner/Level/Runtime/Collectable.h"
#include "game/runner/Level/Runtime/Obstacle.h"
#include "game/runner/Level/Runtime/ObstacleKinds.h"
#include "game/services/Player/IUserService.h"

namespace Tumblewick::Gameplay {

using DataStructures::OffsettedGridPositionExtensions;
using GameActions::Enum::GameActionTag;
using Level::Runtime::ObstacleClimbable;

namespace {
// An obstacle without an object counts as inactive, the same as one hidden by itself or by a
// parent.
bool IsActive(const Level::Runtime::Obstacle& obstacle) {
    const auto* object = obstacle.GameObjectRaw();
    return object && object->ActiveInHierarchy();
}
// The result can be null, so callers test it before use or fall back to defaults.
const std::shared_ptr<Level::Data::ObstacleData>& DataOf(const Level::Runtime::Obstacle& obstacle) { return obstacle.ResolvedData(); }
} // namespace

// Only stores the services. Subscribing waits for Initialize because shared_from_this needs a
// shared_ptr that already owns this object, which is not so during construction.
GameplayService::GameplayService(std::shared_ptr<Level::ILevelService> levelService, std::shared_ptr<IGameActionService> gameActionService,
                                 std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<Player::IUserService> userService,
                                 std::shared_ptr<ICoinCollectedService> coinCollectedService,
                                 std::shared_ptr<Camera::ICameraService> cameraService)
    : _eventBus(std::move(eventBus)), _levelService(std::move(levelService)), _gameActionService(std::move(gameActionService)),
      _userService(std::move(userService)), _coinCollectedService(std::move(coinCollectedService)), _cameraService(std::move(cameraService)) {}

// Covers a service released without Dispose, so that its speed tween does not go on running.
GameplayService::~GameplayService() {
    if (_tweenSpeed) _tweenSpeed->Kill();
}

using detail::Listen;
using detail::Unlisten;

// One list of events serves both Listen and Unlisten, so what Initialize subscribes is exactly
// what Dispose removes. A new event is added here, along with its OnEvent overload.
#define TW_GAMEPLAY_SERVICE_EVENTS(Op)                                                                                   \
    Op<Level::Events::LevelServiceInitializedEvent>(*_eventBus, self);                                                   \
    Op<Events::StartGameEvent>(*_eventBus, self);                                                                        \
    Op<Events::ResumeGameEvent>(*_eventBus, self);                                                                       \
    Op<GameActions::Acceleration::AccelerationStartedEvent>(*_eventBus, self);                                           \
    Op<GameActions::RestoreSpeed::RestoreSpeedStartedEvent>(*_eventBus, self);                                           \
    Op<Events::CollectableDestroyedEvent>(*_eventBus, self);                                                             \
    Op<Events::CharacterDeathEvent>(*_eventBus, self);                                                                   \
    Op<Events::QuitGameEvent>(*_eventBus, self)

void GameplayService::Initialize() {
    auto self = shared_from_this();
    TW_GAMEPLAY_SERVICE_EVENTS(Listen);
    _fallingEnabled = true;
}

void GameplayService::Dispose() {
    auto self = shared_from_this();
    TW_GAMEPLAY_SERVICE_EVENTS(Unlisten);
    if (_tweenSpeed) _tweenSpeed->Kill();
    _tweenSpeed.reset();
    // Pooled level objects hold this service and the level service holds the pools: let go at teardown.
    _levelService.reset();
}

#undef TW_GAMEPLAY_SERVICE_EVENTS

// Cuts the fraction off: a hero at Z 12.9 is still on row 12. The position is the last one stored,
// not a live reading of the hero.
int GameplayService::LastRow() const { return engine::Mathf::TruncateToInt(_lastCharacterPosition.Z); }

float GameplayService::SegmentSpeed() { return _levelService->GetSegmentSpeed(LastRow()); }

// ---- speed

float GameplayService::GetCurrentSpeed() {
    // While the CustomSpeed tag is held, the speed belongs to ChangeSpeed and its tween. Otherwise
    // the segment's speed overwrites _currentSpeed on each call, so this getter also changes state
    // and a value set by ChangeSpeed does not last without the tag.
    if (_gameActionService->EvaluateTag(GameActionTag::CustomSpeed)) return _currentSpeed;
    _currentSpeed = SegmentSpeed();
    return _currentSpeed;
}

void GameplayService::ChangeSpeed(float targetSpeed, float duration) {
    // The old tween goes first, or two tweens would write _currentSpeed by turns.
    if (_tweenSpeed) _tweenSpeed->Kill();
    _tweenSpeed.reset();
    // Written as a negation so that a NaN duration also takes the immediate path, together with
    // zero and negative ones.
    if (!(duration > 0.f)) {
        _currentSpeed = targetSpeed;
        return;
    }
    // The tween's callbacks hold the service weakly: a running tween neither keeps it alive nor
    // touches it once it is gone.
    std::weak_ptr<GameplayService> weak = weak_from_this();
    _tweenSpeed = engine::Tweens::To<float>(
        [weak] {
            auto self = weak.lock();
            return self ? self->_currentSpeed : 0.f;
        },
        [weak](float value) {
            if (auto self = weak.lock()) self->_currentSpeed = value;
        },
        targetSpeed, duration);
}

// ---- grid queries

GameplayService::Obstacle* GameplayService::HandleHolesDetectionWithPowerUps(Obstacle* obstacle, engine::Vector3Int cell) {
    // An obstacle already found wins over any hole. Below level 0 there is no layer left to look
    // at, and the lookup index would be negative.
    if (obstacle || cell.Y < 0) return obstacle;
    // The level is used as the layer index without the usual + 1, which gives the cell one level
    // down: for a hero at level 0 this reads layer 0, that is level -1.
    Obstacle* below = _levelService->GetSegmentCollisionMatrix().Find(cell.X, cell.Y, cell.Z);
    // A hidden hole is ground until it is shown.
    if (!below || !IsActive(*below)) return obstacle;
    // Only with AllowBreakObstacles or Rocket does a hole count as an obstacle in the hero's own
    // cell. Without them the cell stays empty here, and GetFloorInfo meets the hole on its way
    // down.
    const auto& data = DataOf(*below);
    if (data && data->IsHole() &&
        (_gameActionService->EvaluateTag(GameActionTag::AllowBreakObstacles) || _gameActionService->EvaluateTag(GameActionTag::Rocket)))
        return below;
    return obstacle;
}

// The obstacle found at the cell (null when none), when it overlaps the position by more than the
// delta; otherwise null.
GameplayService::Obstacle* GameplayService::CheckOverlappingAtGridPosition(Position position, engine::Vector3Int cell,
                                                                           float minOverlappingDelta) {
    // Layer index is level + 1, so level 0 is looked up in layer 1.
    Obstacle* obstacle = HandleHolesDetectionWithPowerUps(_levelService->GetSegmentCollisionMatrix().Find(cell.X, cell.Y + 1, cell.Z), cell);
    if (!obstacle) return nullptr;
    const auto shape = _levelService->GetColliderShapeForObstacle(*obstacle, cell);
    return OffsettedGridPositionExtensions::GetOverlappingDelta(position, shape) > minOverlappingDelta ? obstacle : nullptr;
}

GameplayService::Obstacle* GameplayService::FindOverlappingObstacle(Position position, float minOverlappingDelta) {
    // Before the level is ready there is no grid to ask, and the answer is that nothing overlaps.
    if (!_levelService->IsInitialized()) return nullptr;
    auto& grid = _levelService->GetSegmentCollisionMatrix();
    const int row = engine::Mathf::TruncateToInt(position.Z);
    // Past the last row or above the top layer nothing can be hit. With 5 layers the highest level
    // tested is 3, since level 4 would need layer 5.
    if (position.Z >= static_cast<float>(grid.Rows()) || position.YLevel + 1 >= grid.Layers()) return nullptr;
    const engine::Vector3Int cell{position.Lane, position.YLevel, row};
    // The hero's own row is tried first, then the one ahead, then the one behind, and the first
    // overlap above the delta wins, not the largest. Neighbouring rows matter because the hero has
    // a length along Z and can reach into them.
    if (Obstacle* found = CheckOverlappingAtGridPosition(position, cell, minOverlappingDelta)) return found;
    if (row + 1 < grid.Rows())
        if (Obstacle* found = CheckOverlappingAtGridPosition(position, {cell.X, cell.Y, row + 1}, minOverlappingDelta)) return found;
    if (row - 1 >= 0)
        if (Obstacle* found = CheckOverlappingAtGridPosition(position, {cell.X, cell.Y, row - 1}, minOverlappingDelta)) return found;
    return nullptr;
}

// Examines the same three cells in the same order as FindOverlappingObstacle, but records the
// deltas instead of comparing them. GetFloorInfo can thus apply two thresholds to one sweep of the
// grid. Keep the order and the bounds of the two in step.
GameplayService::OverlapCandidates GameplayService::OverlapsAt(Position position) {
    OverlapCandidates candidates;
    if (!_levelService->IsInitialized()) return candidates;
    auto& grid = _levelService->GetSegmentCollisionMatrix();
    const int row = engine::Mathf::TruncateToInt(position.Z);
    if (position.Z >= static_cast<float>(grid.Rows()) || position.YLevel + 1 >= grid.Layers()) return candidates;
    const int rows[3] = {row, row + 1, row - 1};
    for (int atRow : rows) {
        if (atRow != row && (atRow >= grid.Rows() || atRow < 0)) continue;
        const engine::Vector3Int cell{position.Lane, position.YLevel, atRow};
        Obstacle* obstacle = grid.Find(cell.X, cell.Y + 1, cell.Z);
        // The hole check below an empty cell, only when there is something below to check.
        if (!obstacle && cell.Y >= 0 && grid.Find(cell.X, cell.Y, cell.Z)) obstacle = HandleHolesDetectionWithPowerUps(nullptr, cell);
        // An empty cell takes a slot too, with a null obstacle and no delta written, so a reader
        // must check the obstacle before its delta.
        const int i = candidates.Count++;
        candidates.Found[i] = obstacle;
        if (obstacle)
            candidates.Delta[i] =
                OffsettedGridPositionExtensions::GetOverlappingDelta(position, _levelService->GetColliderShapeForObstacle(*obstacle, cell));
    }
    return candidates;
}

bool GameplayService::IsOverlappingObstacle(Position position, std::shared_ptr<Obstacle>& obstacle, float minOverlappingDelta) {
    Obstacle* found = FindOverlappingObstacle(position, minOverlappingDelta);
    // The grid search works with raw pointers; here the result becomes a shared owner, so the
    // caller's obstacle survives being removed from the grid while the hit is handled.
    if (found) obstacle = std::static_pointer_cast<Obstacle>(found->shared_from_this());
    else
        obstacle.reset();
    return found != nullptr;
}

FloorInfo GameplayService::GetFloorInfo(Position position) {
    // Asked only once a hole is met: most probes meet none.
    auto protectedFromHoles = [this] {
        return _gameActionService->EvaluateTag(GameActionTag::AllowBreakObstacles) ||
               _gameActionService->EvaluateTag(GameActionTag::HasInvincibility) ||
               _gameActionService->EvaluateTag(GameActionTag::Rocket);
    };
    const int startLevel = position.YLevel;
    Position probe = position;
    Obstacle* found = nullptr;
    // Walks down from the hero's level to level -1 and stops at the first thing that can carry or
    // swallow the hero. A start below -1 skips the loop and yields plain ground.
    while (probe.YLevel >= -1) {
        Obstacle* candidate = nullptr;
        const OverlapCandidates overlaps = OverlapsAt(probe);
        Obstacle* obstacle = overlaps.First(0.f);
        // Any overlap is enough to stand on an obstacle, but a hole needs more than 0.49, so
        // merely touching its edge does not open the floor under the hero.
        if (obstacle && IsActive(*obstacle) && DataOf(*obstacle) && DataOf(*obstacle)->AllowsSteppingOver()) {
            candidate = obstacle;
        } else if ((obstacle = overlaps.First(0.49f)) && IsActive(*obstacle) && DataOf(*obstacle) &&
                   DataOf(*obstacle)->IsHole() && !protectedFromHoles()) {
            candidate = obstacle;
        }
        // At the hero's own level an ordinary obstacle is something to run into, not a floor; only
        // a ramp counts there. One level down or lower, any candidate does.
        if (candidate && (probe.YLevel < startLevel || candidate->AsClimbable())) {
            found = candidate;
            break;
        }
        probe = probe + Position::Down();
    }
    // Nothing found means flat ground at level 0 that can be run over.
    if (!found) return FloorInfo(0.f, true, 0.f);
    const auto& data = DataOf(*found);
    const int level = found->GridPosition().Y;
    // The floor is the obstacle's top: one based at level 0 with height 2 fills levels 0 and 1, so
    // a hero at level 2 finds it when probing level 1 and gets floor 2. A hole gives -1, below the
    // ground.
    FloorInfo info(static_cast<float>(data->IsHole() ? -1 : level + data->Height()), data->AllowsRunningOver(), 0.f);
    // A ramp has no single top: its height is asked for the hero's own position, not for the
    // lowered probe, and replaces the value above.
    if (const ObstacleClimbable* ramp = found->AsClimbable()) {
        Position atStart = position;
        atStart.YLevel = startLevel;
        info.YLevel = ramp->GetFloorYLevel(atStart);
        info.Slope = ramp->GetSlope();
    }
    return info;
}

// Measures against the obstacle's shape in its own lane and row but at the position's level,
// without looking into the grid.
float GameplayService::GetOverlappingDeltaWithObstacle(Position position, const Obstacle& obstacle) {
    const auto cell = obstacle.GridPosition();
    const auto shape = _levelService->GetColliderShapeForObstacle(obstacle, {cell.X, position.YLevel, cell.Z});
    return OffsettedGridPositionExtensions::GetOverlappingDelta(position, shape);
}

bool GameplayService::CanMoveToLane(const CharacterMovement::ILaneChangeCharacter& character, int targetLane, float switchLaneDelay,
                                    float coyoteEffectDuration) {
    if (targetLane < 0 || targetLane >= _levelService->GetSegmentCollisionMatrix().Lanes()) return false;
    const Position hero = character.GetOffsettedGridPosition();
    Position probe(targetLane, hero.YLevel, hero.Z, hero.ZLength);
    const FloorInfo floorNow = GetFloorInfo(hero);
    // The floor is lower than the hero, so the hero is in the air and may enter the new lane at a
    // lower level. The height is projected over the lane delay plus one fixed step: 2.0 falling at
    // 5 per second for 0.1 + 0.02 s gives 1.4, and a threshold of 0.2 leaves level 1. Below 0.1
    // the probe goes to level -1.
    if (floorNow.YLevel < static_cast<float>(hero.YLevel)) {
        const float predicted = character.GetHeight() - character.GetFallSpeed() * (engine::Time::FixedDeltaTime() + switchLaneDelay);
        probe.YLevel = predicted < 0.1f ? -1 : engine::Mathf::TruncateToInt(predicted - character.ChangeYLayerDistanceThreshold());
    }
    const float speed = GetCurrentSpeed();
    // The target lane is tested where the hero will be after the delay: at speed 10 and a delay of
    // 0.1 s, one row ahead.
    probe.Z += speed * switchLaneDelay;
    std::shared_ptr<Obstacle> obstacle;
    if (IsOverlappingObstacle(probe, obstacle, 0.f)) {
        // A trigger does not block, so the move is allowed at once and the falling check below is
        // skipped.
        if (obstacle->IsTriggerEnabled()) return true;
        // A hero already on a slope may move sideways onto another ramp and goes on to the falling
        // check. Anything else blocks the move, unless its collider is on and the
        // SwitchLaneIgnoringCollision tag is held.
        const bool rampOnSlope = obstacle->AsClimbable() && floorNow.Slope != 0.f;
        if (!rampOnSlope)
            return obstacle->IsColliderEnabled() && _gameActionService->EvaluateTag(GameActionTag::SwitchLaneIgnoringCollision);
    }
    // Measured afresh from the hero's Z, not added to the delay above. If the new lane has a floor
    // at least as high as the hero within the coyote time, falling is switched off so that a small
    // gap does not drop the hero. This makes the query change state: call it only for a move that
    // is really wanted.
    probe.Z = hero.Z + speed * coyoteEffectDuration;
    if (hero.YLevel >= 1 && GetFloorInfo(probe).YLevel >= static_cast<float>(hero.YLevel)) _fallingEnabled = false;
    return true;
}

// ---- collisions

bool GameplayService::CheckForCollision(Position position, engine::Vector3 characterPosition, bool isSliding,
                                        std::shared_ptr<Obstacle>& obstacle) {
    obstacle.reset();
    // After the finish the position is no longer stored, which keeps the zero row set by
    // FinishReached.
    if (position.Lane < 0 || _state == GameState::FINISHED) return false;
    _lastCharacterPosition = position;
    std::shared_ptr<Obstacle> overlapping;
    if (!IsOverlappingObstacle(position, overlapping, 0.f)) return false;
    if (overlapping->IsColliderEnabled()) {
        // A slide under the obstacle leaves the output null, as if nothing had been met.
        if (isSliding && overlapping->TestSlide()) return false;
        // Set before the hit is judged, so the caller may get an obstacle together with false: it
        // was hit, but the hero lived.
        obstacle = overlapping;
        return HitObstacle(overlapping);
    }
    // Triggers react only when the collider is off; an obstacle with both acts as a solid one.
    if (overlapping->IsTriggerEnabled()) overlapping->HandleTrigger(characterPosition);
    return false;
}

// Returns true only when the hero dies. The hit is announced first, then the obstacle may break,
// then invincibility is asked. Breaking and surviving are separate: without HasInvincibility the
// death event follows even for a broken obstacle.
bool GameplayService::HitObstacle(const std::shared_ptr<Obstacle>& obstacle) {
    if (!IsActive(*obstacle)) return false;
    engine::Forget(_eventBus->Dispatch(Events::HitObstacleEvent(obstacle)));
    if (_gameActionService->EvaluateTag(GameActionTag::AllowBreakObstacles) &&
        (obstacle->IsDestroyable() || _gameActionService->EvaluateTag(GameActionTag::MakeAllObstacleDestructibles)))
        DestroyObstacle(obstacle);
    if (_gameActionService->EvaluateTag(GameActionTag::HasInvincibility)) return false;
    // The data is held by its own shared_ptr, as the obstacle may just have been broken. Missing
    // data or cell is reported as an empty id and row 0.
    const auto data = DataOf(*obstacle);
    const auto& cell = obstacle->DataCell();
    engine::Forget(_eventBus->Dispatch(Events::CharacterDeathEvent(_userService->GetCurrentLevel(), GetCurrentSpeed(), obstacle->BlockId,
                                                                  data ? data->Id() : std::string(),
                                                                  cell ? cell->SegmentGridPosition().Z : 0)));
    return true;
}

// Clears the obstacle's cells, then brings down what stands on it, and only then announces and
// breaks the obstacle itself. A stack therefore breaks from the top down.
void GameplayService::DestroyObstacle(const std::shared_ptr<Obstacle>& obstacle) {
    auto& grid = _levelService->GetSegmentCollisionMatrix();
    const auto data = DataOf(*obstacle);
    const int size = data ? data->Size() : 1;
    const int height = data ? data->Height() : 1;
    const auto cell = obstacle->GridPosition();
    // Only its cells inside the grid: rows and layer indexes (layer + 1) cut to the grid, in 64 bits.
    if (cell.X >= 0 && cell.X < grid.Lanes()) {
        // An obstacle of size 4 at row 98 of a 100-row grid clears rows 98 and 99 only. With base
        // level 0 and height 2 the layers are 1 and 2, handed to UpdateSegmentMatrix as levels 0
        // and 1.
        const std::int64_t rowEnd = std::min<std::int64_t>(static_cast<std::int64_t>(cell.Z) + size, grid.Rows());
        const std::int64_t layerBegin = std::max<std::int64_t>(static_cast<std::int64_t>(cell.Y) + 1, 0);
        const std::int64_t layerEnd = std::min<std::int64_t>(static_cast<std::int64_t>(cell.Y) + 1 + height, grid.Layers());
        for (std::int64_t r = std::max(cell.Z, 0); r < rowEnd; ++r)
            for (std::int64_t k = layerBegin; k < layerEnd; ++k)
                _levelService->UpdateSegmentMatrix(cell.X, static_cast<int>(k - 1), static_cast<int>(r), nullptr);
    }
    // The layer just over the top: base level 0 and height 2 give layer 3, that is level 2. Only
    // the obstacle's first row is looked at. The comparison with the obstacle itself stops endless
    // recursion.
    const std::int64_t above = static_cast<std::int64_t>(cell.Y) + 1 + height;
    if (above < grid.Layers()) {
        auto carried = grid.Get(cell.X, static_cast<int>(above), cell.Z);
        if (carried && carried != obstacle) DestroyObstacle(carried);
    }
    engine::Forget(_eventBus->Dispatch(Events::DestroyedObstacleEvent(obstacle)));
    obstacle->BreakObstacle();
}

bool GameplayService::CheckForCollectable(Position position, std::vector<std::shared_ptr<Level::Data::CollectableData>>& collectablesCollected) {
    collectablesCollected.clear(); // keeps its capacity: the hero hands the same list every step
    // Only those within the hero's reach, taken before any is asked: HandleCollection may return a
    // collectable and so change the level's lists. The buffer is this service's, so the step does
    // not allocate once it has grown.
    _levelService->GetCollectablesNear(position, _collectablesNear);
    // HandleCollection decides whether the hero takes the item. One taken without a data container
    // is not listed and does not make the result true.
    for (Level::Runtime::Collectable* collectable : _collectablesNear)
        if (collectable && collectable->HandleCollection(position) && collectable->CollectableDataContainer())
            collectablesCollected.push_back(collectable->CollectableDataContainer()->CollectableData());
    // Emptied at once, so no raw pointers are left over for a later step.
    _collectablesNear.clear();
    return !collectablesCollected.empty();
}

// ---- segments and finish

bool GameplayService::CheckSegmentChange() {
    const int row = LastRow();
    // The end of the level is tested before the segment, so no segment is looked up for a row
    // beyond the last one.
    if (row >= GetLevelLength()) {
        FinishReached();
        return false;
    }
    const bool changed = _levelService->CheckSegmentChange(row);
    const auto direction = _levelService->GetLevelCurveDirection();
    if (!changed) return false;
    // A direction set for the level takes precedence: the segment's own curve is sent only when
    // there is none. The change is reported to the caller either way.
    if (direction != Level::Data::CurveDirection::None) return true;
    engine::Forget(_eventBus->Dispatch(_curveEvents.Get(_levelService->GetSegmentCurve(), row == 0)));
    return true;
}

void GameplayService::FinishReached() {
    _state = GameState::FINISHED;
    // Back at row 0, the next CheckSegmentChange no longer sees the end of the level, so the outro
    // is not started again on each step.
    _lastCharacterPosition.Z = 0.f;
    engine::Forget(_eventBus->Dispatch(Intro::Events::StartOutroEvent{}));
}

void GameplayService::CheckGameActions() {
    // Triggers come first, so that an action they start is already running for the update.
    // Completion comes last because that is where finished actions leave the running list.
    _gameActionService->CheckTriggerableActions();
    _gameActionService->UpdateActiveActions();
    _gameActionService->CheckCompletedActions();
}

int GameplayService::GetLevelLength() { return _levelService->GetLevelLength(); }

engine::Vector3Int GameplayService::GetNextCheckpoint() { return _levelService->GetNextCheckpoint(LastRow()); }

// ---- events

engine::Task<> GameplayService::OnEvent(Level::Events::LevelServiceInitializedEvent) {
    _goalType = _levelService->GetGoalType();
    // Room for the collectables of a busy stretch, so that the step's list of them does not grow mid-run.
    _collectablesNear.reserve(CollectableRoom);
    _segmentDirection = {0.f, 0.f, 1.f};
    _state = GameState::NONE;
    _segmentOrigin = {};
    // A new level starts at its beginning, whatever row the last run ended on.
    _lastCharacterPosition = Position(1, 0, 0.f, _lastCharacterPosition.ZLength);
    // A pipe left published by a death belongs to the previous level.
    _highwayPipeSettings.reset();
    // Has to follow the position reset, since it reads the row from it; at row 0 it lets the first
    // segment set its curve before the run starts.
    CheckSegmentChange();
    return engine::Task<>::Completed();
}

engine::Task<> GameplayService::OnEvent(Events::StartGameEvent) {
    // Coins are cleared on a start only; a resume keeps what was collected.
    _coinCollectedService->ResetCoins();
    _state = GameState::RUNNING;
    _fallingEnabled = true;
    return engine::Task<>::Completed();
}

engine::Task<> GameplayService::OnEvent(Events::ResumeGameEvent) {
    _state = GameState::RUNNING;
    _fallingEnabled = true;
    return engine::Task<>::Completed();
}

engine::Task<> GameplayService::OnEvent(GameActions::Acceleration::AccelerationStartedEvent e) {
    // The starting speed is set before ChangeSpeed, because the tween begins from _currentSpeed
    // and an immediate change overwrites it.
    _currentSpeed = e.StartingSpeed == GameActions::Acceleration::StartingSpeed::CurrentSegment ? SegmentSpeed() : 0.f;
    ChangeSpeed(e.MaxSpeed, e.TimeToReachMaxSpeed);
    return engine::Task<>::Completed();
}

engine::Task<> GameplayService::OnEvent(GameActions::RestoreSpeed::RestoreSpeedStartedEvent e) {
    if (e.StartingSpeed == GameActions::RestoreSpeed::StartingSpeed::Zero) _currentSpeed = 0.f;
    // The target is the speed of the segment the hero is on now; entering another one during the
    // tween does not change it. Without the Zero option the tween starts from the current speed.
    ChangeSpeed(SegmentSpeed(), e.TimeToRestoreSpeed);
    return engine::Task<>::Completed();
}

engine::Task<> GameplayService::OnEvent(Events::CollectableDestroyedEvent e) {
    if (e.Collectable) _levelService->RemoveCollectable(*e.Collectable);
    return engine::Task<>::Completed();
}

engine::Task<> GameplayService::OnEvent(Events::CharacterDeathEvent) {
    // Clears the camera effects only; the run's state stays as it was. Quitting does the same, as
    // a run can end without a death.
    _cameraService->RemoveAllCameraEffect();
    return engine::Task<>::Completed();
}

engine::Task<> GameplayService::OnEvent(Events::QuitGameEvent) {
    _cameraService->RemoveAllCameraEffect();
    return engine::Task<>::Completed();
}

} // namespace Tumblewick::Gameplay
