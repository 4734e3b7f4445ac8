/*
 * Times a moving obstacle against the hero. A reached row or a resume leads to CheckActivation,
 * which reads the speed, works out how long the hero needs, sets the movable child back by the
 * distance it covers in that time and starts a two-leg tween: the approach to its original
 * position, then the pass beyond it. Later speed changes and resumes go through Recalculate, which
 * rebuilds the tween from where the child stands. Once the approach ends, FixedUpdate clears grid
 * rows. Initialize must come before activation, which relies on the grid position it sets.
 */
#include "game/runner/Level/Runtime/ObstacleDynamic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/services/Pool/IPoolService.h"
#include "game/runner/CharacterMovement/CharacterSettings.h"
#include "game/runner/Gameplay/IGameplayService.h"
#include "game/runner/Level/Data/ContentChecks.h"
#include "game/runner/Level/Data/ObstacleData.h"
#include "game/runner/Level/Data/ObstacleDataCell.h"
#include "game/runner/Level/ILevelService.h"
#include "game/runner/Level/Runtime/Collectable.h"
#include "game/runner/Level/Runtime/EventSubscription.h"
#include "game/services/Audio/IAudioService.h"

namespace Tumblewick::Level::Runtime {

using namespace Gameplay::Events;

void ObstacleDynamic::Construct(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus,
                                std::shared_ptr<CharacterMovement::CharacterSettings> characterSettings,
                                std::shared_ptr<ILevelService> levelService, std::shared_ptr<Audio::IAudioService> audioService,
                                std::shared_ptr<Hearthkit::Pool::IPoolService> poolService,
                                std::shared_ptr<Gameplay::IGameplayService> gameplayService) {
    // These fields belong to the base and are filled here directly, without calling
    // Obstacle::Construct.
    _eventBus = std::move(eventBus);
    _characterSettings = std::move(characterSettings);
    _levelService = levelService;
    _audioService = std::move(audioService);
    _poolService = poolService;
    _gameplayService = std::move(gameplayService);
}

void ObstacleDynamic::Initialize(const std::shared_ptr<Data::ObstacleDataCell>& data, int lane, int yLayer, int rowIndex,
                                 const std::string& blockId, const BlockCollectables& blockCollectables) {
    Obstacle::Initialize(data, lane, yLayer, rowIndex, blockId, blockCollectables);
    // The object is reused, so riders from its previous placement are dropped first.
    _collectablesGOAttached.clear();
    const auto child = MovableChild();
    for (int index : data->AttachedCollectables()) {
        // The indices come from level data and point into the block's collectables placed so far;
        // one that is out of range or names an empty slot is skipped.
        if (index < 0 || index >= static_cast<int>(blockCollectables.size()) || !blockCollectables[index]) continue;
        auto collectable = blockCollectables[index]->GetGameObject();
        if (!collectable) continue;
        if (child) collectable->GetTransform()->SetParent(child, true);
        _collectablesGOAttached.push_back(std::move(collectable));
    }
    // Only the child is hidden, along with the collectables just parented to it. Deactivating the
    // whole object would end the row listening that activation depends on.
    if (child) child->GetGameObject()->SetActive(false);
    RowThatMattersChanged();
}

int ObstacleDynamic::FirstRowThatMatters() const {
    // The subtraction runs in 64 bits so it cannot overflow. Row 40 with a distance of 12 gives
    // 28, the first row that passes the test in CheckActivation.
    const std::int64_t first = static_cast<std::int64_t>(_gridPosition.Z) - _distanceUntilActive;
    return static_cast<int>(std::clamp<std::int64_t>(first, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void ObstacleDynamic::OnEnable() {
    // Only rows and resumes matter while it waits; death and speed changes are listened to from
    // activation on.
    ListenForRows(LevelRowListeners(), _eventBus, SharedAs<RowListener::Listener>());
    ListenTo<ResumeGameEvent>(_eventBus, *this);
}

void ObstacleDynamic::OnDisable() {
    StopListeningForRows(_eventBus, SharedAs<RowListener::Listener>());
    StopListeningTo<ResumeGameEvent>(_eventBus, *this);
    // These two may already have been dropped by the sequence callbacks, or not yet added.
    // Clearing the flags below lets the next use activate afresh.
    StopListeningTo<CharacterDeathEvent>(_eventBus, *this);
    StopListeningTo<CharacterChangedSpeed>(_eventBus, *this);
    StopMovement();
    _checkMoveCollision = false;
    _isActivated = false;
}

engine::Task<> ObstacleDynamic::OnEvent(CharacterReachedNewRow eventInstance) {
    CheckActivation(eventInstance.Z);
    return engine::Task<>::Completed();
}

engine::Task<> ObstacleDynamic::OnEvent(CharacterDeathEvent) {
    // The sequence is paused, not killed, and a later resume replaces it through Recalculate.
    if (_moveSequence) _moveSequence->Pause();
    return engine::Task<>::Completed();
}

engine::Task<> ObstacleDynamic::OnEvent(std::shared_ptr<CharacterChangedSpeed> eventInstance) {
    _currentSpeed = eventInstance->NewSpeed;
    Recalculate(eventInstance->CurrentCharacterZ);
    return engine::Task<>::Completed();
}

engine::Task<> ObstacleDynamic::OnEvent(ResumeGameEvent) {
    const int row = _gameplayService ? _gameplayService->GetNextCheckpoint().Z : 0;
    // Once activated it is re-timed from the checkpoint row; otherwise that row gets the same
    // activation test as a reached row.
    if (_isActivated)
        Recalculate(static_cast<float>(row));
    else
        CheckActivation(row);
    return engine::Task<>::Completed();
}

float ObstacleDynamic::TimeToReach(float heroZ) const {
    // Row 50, hero at 40, 0.75 rows of space and speed 5 give 9.25 / 5 = 1.85 seconds. Callers
    // rule out speeds at or below MinSpeed first, since this divides by it. A hero already past
    // gets 0.
    const float time = (static_cast<float>(_gridPosition.Z) - heroZ - _spaceUntilWibbetCollisionsInsideRow) / _currentSpeed;
    return time > 0.f ? time : 0.f;
}

void ObstacleDynamic::CheckActivation(int z) {
    if (_isActivated || _gridPosition.Z - z > _distanceUntilActive) return;
    _currentSpeed = _gameplayService ? _gameplayService->GetCurrentSpeed() : 0.f;
    // Activation happens once per use, so further rows are of no interest.
    StopListeningForRows(_eventBus, SharedAs<RowListener::Listener>());
    ListenTo<CharacterDeathEvent>(_eventBus, *this);
    ListenTo<CharacterChangedSpeed>(_eventBus, *this);
    const float zCollisionVolume = _characterSettings ? _characterSettings->ZCollisionVolume : 0.5f;
    // A collision volume of 0.5 leaves 1 - 0.25 = 0.75 of a row.
    _spaceUntilWibbetCollisionsInsideRow = 1.f - zCollisionVolume * 0.5f;
    _isActivated = true;
    _nextThresholdToMove = 1;
    if (_currentSpeed <= MinSpeed) {
        // Shown on its own row; the next speed change times it.
        _timeUntilWibbetReachesPosition = 0.f;
        // Needed even at zero time: it records the original position that Recalculate compares
        // against and makes the child visible.
        PlaceBack(0.f);
        return;
    }
    _timeUntilWibbetReachesPosition = TimeToReach(static_cast<float>(z));
    // This has to precede StartMovement, which aims for the original position recorded here and
    // starts from the place the child is moved to.
    PlaceBack(_timeUntilWibbetReachesPosition);
    StartMovement(_timeUntilWibbetReachesPosition);
}

void ObstacleDynamic::PlaceBack(float time) {
    const auto child = MovableChild();
    if (!child) return;
    const auto data = ResolvedData();
    engine::Vector3 position = child->Position();
    // Taken before the child is moved back, so PlaceBack may run only once per activation; a
    // second run would record the shifted place. With no collider offset, a child at 50 with 4
    // units per second and 1.85 seconds starts at 57.4.
    _originalPosition = position.Z - (data ? data->ColliderZOffset() : 0.f);
    position.Z += time * _unitsPerSecond;
    child->SetPosition(position);
    child->GetGameObject()->SetActive(true);
}

void ObstacleDynamic::StartMovement(float time) {
    StopMovement();
    const auto child = MovableChild();
    if (!child) return;
    const auto data = ResolvedData();
    // A size of 2 gives 2 + 6 = 8 units of travel, which at 4 units per second takes 2 seconds.
    const int travel = (data ? data->Size() : 1) + OvershootUnits;
    std::weak_ptr<engine::Transform> weakChild = child;
    auto getZ = [weakChild] {
        auto t = weakChild.lock();
        return t ? t->Position().Z : 0.f;
    };
    auto setZ = [weakChild](float z) {
        if (auto t = weakChild.lock()) {
            engine::Vector3 position = t->Position();
            position.Z = z;
            t->SetPosition(position);
        }
    };
    // This object owns the sequence, so a strong pointer in the callbacks would form a cycle and
    // keep both alive.
    std::weak_ptr<ObstacleDynamic> weakSelf = SharedAs<ObstacleDynamic>();
    _moveSequence = engine::Tweens::NewSequence();
    auto approach = engine::Tweens::To<float>(getZ, setZ, _originalPosition, time);
    approach->SetEase(engine::Ease::Linear);
    auto pass = engine::Tweens::To<float>(getZ, setZ, _originalPosition - static_cast<float>(travel),
                                          static_cast<float>(travel) / _unitsPerSecond);
    pass->SetEase(engine::Ease::Linear);
    _moveSequence->Append(approach);
    _moveSequence->AppendCallback([weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        self->_checkMoveCollision = true;
        // The pass runs at UnitsPerSecond whatever the hero's speed, so speed changes no longer
        // matter from here on.
        StopListeningTo<CharacterChangedSpeed>(self->_eventBus, *self);
        if (self->_arrivedPositionSoundKey != Audio::AudioEnum::None && self->_audioService)
            if (const std::string* name = DescribeEnum(self->_arrivedPositionSoundKey).NameOf(self->_arrivedPositionSoundKey))
                self->_audioService->PlaySfx(*name);
    });
    _moveSequence->Append(pass);
    _moveSequence->AppendCallback([weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        self->_checkMoveCollision = false;
        StopListeningTo<CharacterDeathEvent>(self->_eventBus, *self);
        self->ReturnAttachedCollectables();
    });
    // The movement advances on the fixed clock, in keeping with FixedUpdate, which reads the
    // child's position.
    _moveSequence->SetUpdate(engine::TweenClock::Fixed);
    _moveSequence->SetTarget(SharedAs<engine::Object>());
    _moveSequence->Play();
}

void ObstacleDynamic::StopMovement() {
    if (_moveSequence) _moveSequence->Kill();
    _moveSequence.reset();
}

void ObstacleDynamic::Recalculate(float z) {
    StopMovement();
    // The hero is already beyond the original position, so there is no meeting left to time and
    // the whole object is switched off.
    if (z > _originalPosition) {
        if (auto go = GetGameObject()) go->SetActive(false);
        return;
    }
    if (_currentSpeed <= MinSpeed) return;
    // The hero's place is rounded down to a whole row, as in activation: 41.7 counts as 41. The
    // child is not set back again, so the approach covers whatever distance remains in the new
    // time, at a speed that may differ from UnitsPerSecond.
    _timeUntilWibbetReachesPosition = TimeToReach(std::floor(z));
    StartMovement(_timeUntilWibbetReachesPosition);
}

void ObstacleDynamic::FixedUpdate() {
    if (!_checkMoveCollision) return;
    const auto child = MovableChild();
    // The first row is due after more than 1 - 0.3 = 0.7 units past the original position, the
    // second after 1.7. At most one row is handled per step.
    if (!child || !(_originalPosition - child->Position().Z > static_cast<float>(_nextThresholdToMove) - HelpingOffset)) return;
    const auto data = ResolvedData();
    const int size = data ? data->Size() : 1;
    const int height = data ? data->Height() : 1;
    // The far end goes first, as the obstacle moves toward lower rows: row 50 with size 2 handles
    // 51, then 50.
    const int row = _gridPosition.Z + size - _nextThresholdToMove;
    const auto levelService = _levelService.lock();
    // Leaving before the threshold advances means the same row is tried again on the next step.
    if (!levelService) return;
    auto& grid = levelService->GetSegmentCollisionMatrix();
    for (int layer = _gridPosition.Y; layer < _gridPosition.Y + height; ++layer)
        if (grid.Contains(_gridPosition.X, layer + 1, row) && grid.Get(_gridPosition.X, layer + 1, row).get() == this)
            levelService->UpdateSegmentMatrix(_gridPosition.X, layer, row, nullptr);
    ++_nextThresholdToMove;
}

void ObstacleDynamic::ReturnAttachedCollectables() {
    const auto child = MovableChild();
    const auto pool = _poolService.lock();
    if (!child || !pool) return;
    // Only those still riding on it: one collected and lent elsewhere meanwhile is not ours to return.
    for (const auto& collectable : _collectablesGOAttached)
        if (collectable && collectable->IsAlive() && collectable->ActiveInHierarchy() &&
            collectable->GetTransform()->IsChildOf(*child))
            pool->ReturnPooledObject(collectable);
}

void ObstacleDynamic::Describe(engine::content::Fields<ObstacleDynamic>& fields) {
    fields.Base<Obstacle>();
    fields.Field("DistanceUntilActive", &ObstacleDynamic::_distanceUntilActive);
    fields.Field("UnitsPerSecond", &ObstacleDynamic::_unitsPerSecond);
    fields.Field("ArrivedPositionSoundKey", &ObstacleDynamic::_arrivedPositionSoundKey);
}

void ObstacleDynamic::Validate(const engine::content::ReadContext& ctx) const {
    // Written as a negated comparison so that NaN fails too. StartMovement divides by this value.
    if (!(_unitsPerSecond > 0.f)) Data::ContentChecks::Fail(ctx, ".UnitsPerSecond", "a moving obstacle's units per second must be above 0");
}

TW_REGISTER_COMPONENT(ObstacleDynamic);
TW_DI_INJECTABLE(ObstacleDynamic);

} // namespace Tumblewick::Level::Runtime
