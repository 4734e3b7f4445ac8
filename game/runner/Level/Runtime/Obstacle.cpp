/*
 * Keeps the placement an obstacle gets at Initialize and gives its kinds common ground: resolved
 * data, the first row worth hearing about, the row listeners, the collision sound and the return
 * to the pool. Services arrive through Construct. The pool and the level are held weakly and
 * locked at each use, so once they are gone a call does nothing or yields null. Each Initialize
 * overwrites the previous placement and needs non-null data.
 */
#include "game/runner/Level/Runtime/Obstacle.h"

#include <cmath>
#include <limits>

#include "engine/core/ComponentRegistration.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/services/Pool/IPoolService.h"
#include "game/runner/Gameplay/IGameActionService.h"
#include "game/runner/Gameplay/IGameplayService.h"
#include "game/runner/Level/Data/ObstacleData.h"
#include "game/runner/Level/Data/ObstacleDataCell.h"
#include "game/runner/Level/ILevelService.h"
#include "game/runner/Level/RowListeners.h"
#include "game/services/Audio/IAudioService.h"

namespace Tumblewick::Level::Runtime {

void Obstacle::Construct(std::shared_ptr<Audio::IAudioService> audioService, std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus,
                         std::shared_ptr<Hearthkit::Pool::IPoolService> poolService,
                         std::shared_ptr<Gameplay::IGameActionService> gameActionService, std::shared_ptr<ILevelService> levelService,
                         std::shared_ptr<Gameplay::IGameplayService> gameplayService) {
    _audioService = std::move(audioService);
    _eventBus = std::move(eventBus);
    _poolService = poolService;
    _gameActionService = std::move(gameActionService);
    _levelService = levelService;
    _gameplayService = std::move(gameplayService);
}

const std::shared_ptr<Data::ObstacleData>& Obstacle::ResolvedData() const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::shared_ptr<Data::ObstacleData> none;
    return _data ? _data->ObstacleData() : none;
}

int Obstacle::FirstRowWithin(float distance) const {
    // (row - z) < distance for z > row - distance: from the whole row at or below that on. A NaN
    // distance holds for no row, an infinite one for all.
    if (std::isnan(distance)) return std::numeric_limits<int>::max();
    // Doubles hold every int row exactly, which floats do not. Row 100 with distance 7.5 gives
    // floor(92.5) = 92, one row before IsWithinRows first holds at 93.
    const double first = std::floor(static_cast<double>(_gridPosition.Z) - static_cast<double>(distance));
    // Casting a double outside the int range is undefined, so both ends are clamped before the
    // cast; this also takes care of infinite distances.
    if (first <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (first >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(first);
}

std::shared_ptr<RowListeners> Obstacle::LevelRowListeners() const {
    const auto level = _levelService.lock();
    return level ? level->GetRowListeners() : nullptr;
}

void Obstacle::Initialize(const std::shared_ptr<Data::ObstacleDataCell>& data, int lane, int yLayer, int rowIndex,
                          const std::string& blockId, const BlockCollectables&) {
    _data = data;
    _gridPosition = engine::Vector3Int(lane, yLayer, rowIndex);
    BlockId = blockId;
    if (auto child = MovableChild()) {
        engine::Vector3 local = child->LocalPosition();
        // Z is replaced rather than added to, so a reused object does not pile up offsets from
        // earlier placements.
        local.Z = data->ZOffset() + 0.5f;
        child->SetLocalPosition(local);
    }
    const auto resolved = data->ObstacleData();
    const float size = resolved ? static_cast<float>(resolved->Size()) : 1.f;
    const float colliderZOffset = resolved ? resolved->ColliderZOffset() : 0.f;
    // Both offsets scale with the size: size 3, offset 0.5 and collider offset 0.1 give 1.5 + 0.3
    // = 1.8. Without resolved data the size counts as 1 and the collider offset as 0.
    _startingZOffset = data->ZOffset() * size + colliderZOffset * size;
}

void Obstacle::PlayCollisionSound() {
    if (_collisionSoundKey == Audio::AudioEnum::None || !_audioService) return;
    // A key without a name in the enum description plays nothing.
    if (const std::string* name = DescribeEnum(_collisionSoundKey).NameOf(_collisionSoundKey)) _audioService->PlaySfx(*name);
}

void Obstacle::BreakObstacle() {
    if (auto pool = _poolService.lock()) pool->ReturnPooledObject(GetGameObject());
}

void Obstacle::HandleTrigger(engine::Vector3) {}

void Obstacle::Describe(engine::content::Fields<Obstacle>& fields) {
    fields.Field("MovableChild", &Obstacle::_movableChild);
    fields.Field("CollisionSoundKey", &Obstacle::_collisionSoundKey);
    fields.Field("IsDestroyable", &Obstacle::_isDestroyable);
}

TW_REGISTER_COMPONENT(Obstacle);
TW_DI_INJECTABLE(Obstacle);

} // namespace Tumblewick::Level::Runtime
