#pragma once
// The component on every pooled obstacle object. The level assembly lends it, writes it into the
// collision grid and initialises it; the gameplay rules ask it whether the hero collides with it,
// slides under it, triggers it or breaks it. The kinds derive from it and change those answers.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/di/Types.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "game/services/Audio/AudioEnum.h"

namespace engine::content {
template <class T>
class Fields;
}
namespace Hearthkit::EventBus {
class IEventBus;
}
namespace Hearthkit::Pool {
class IPoolService;
}
namespace Tumblewick::Audio {
class IAudioService;
}
namespace Tumblewick::Gameplay {
class IGameActionService;
class IGameplayService;
} // namespace Tumblewick::Gameplay
namespace Tumblewick::Level {
class ILevelService;
class RowListeners;
} // namespace Tumblewick::Level
namespace Tumblewick::Level::Data {
class ObstacleData;
class ObstacleDataCell;
} // namespace Tumblewick::Level::Data

namespace Tumblewick::Level::Runtime {

class Collectable;

class ObstacleClimbable;

class Obstacle : public engine::Component {
public:
    using Inject = engine::di::Deps<engine::di::Optional<Audio::IAudioService>, Hearthkit::EventBus::IEventBus, Hearthkit::Pool::IPoolService,
                                    engine::di::Optional<Gameplay::IGameActionService>, ILevelService,
                                    engine::di::Optional<Gameplay::IGameplayService>>;
    void Construct(std::shared_ptr<Audio::IAudioService> audioService, std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus,
                   std::shared_ptr<Hearthkit::Pool::IPoolService> poolService,
                   std::shared_ptr<Gameplay::IGameActionService> gameActionService, std::shared_ptr<ILevelService> levelService,
                   std::shared_ptr<Gameplay::IGameplayService> gameplayService);

    using BlockCollectables = std::vector<std::shared_ptr<Collectable>>;

    // The collider shift along the track.
    virtual float GetCurrentZOffset() const { return _startingZOffset; }
    // Placement, grid position of the first cell (lane after mirroring, absolute row), block id and
    // the block's collectables placed so far.
    virtual void Initialize(const std::shared_ptr<Data::ObstacleDataCell>& data, int lane, int yLayer, int rowIndex,
                            const std::string& blockId, const BlockCollectables& blockCollectables);
    virtual bool IsColliderEnabled() const { return true; }
    virtual bool IsTriggerEnabled() const { return false; }
    virtual void PlayCollisionSound();
    virtual bool TestSlide() const { return false; }
    // A ramp, for the floor queries of every step: a virtual call rather than a cast.
    virtual const ObstacleClimbable* AsClimbable() const noexcept { return nullptr; }
    virtual void BreakObstacle();
    virtual void HandleTrigger(engine::Vector3 characterPosition);

    bool IsDestroyable() const noexcept { return _isDestroyable; }
    const std::shared_ptr<Data::ObstacleDataCell>& DataCell() const noexcept { return _data; }
    // The cell's resolved data (none before Initialize).
    const std::shared_ptr<Data::ObstacleData>& ResolvedData() const;
    engine::Vector3Int GridPosition() const noexcept { return _gridPosition; }
    std::string BlockId;

    static void Describe(engine::content::Fields<Obstacle>& fields);

protected:
    std::shared_ptr<engine::Transform> MovableChild() const { return _movableChild.Get(); }
    // The activation test of the kinds that act as the hero approaches: fewer than `distance` rows
    // from the hero's row z to its own.
    bool IsWithinRows(int z, float distance) const { return static_cast<float>(_gridPosition.Z - z) < distance; }
    // The first row z for which IsWithinRows(z, distance) can hold (or the one before it).
    int FirstRowWithin(float distance) const;
    // The level's row listeners, if there is a level service that has them.
    std::shared_ptr<RowListeners> LevelRowListeners() const;

    engine::content::Ref<engine::Transform> _movableChild;
    Audio::AudioEnum _collisionSoundKey = Audio::AudioEnum::None;
    bool _isDestroyable = true;

    std::shared_ptr<Audio::IAudioService> _audioService;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    // Weak: the pools hold this object while it is returned.
    std::weak_ptr<Hearthkit::Pool::IPoolService> _poolService;
    std::shared_ptr<Gameplay::IGameActionService> _gameActionService;
    std::shared_ptr<Gameplay::IGameplayService> _gameplayService;
    // Weak: the level service holds the pools, which hold this object while it is returned.
    std::weak_ptr<ILevelService> _levelService;

    std::shared_ptr<Data::ObstacleDataCell> _data;
    engine::Vector3Int _gridPosition;
    float _startingZOffset = 0.f;
};

} // namespace Tumblewick::Level::Runtime
