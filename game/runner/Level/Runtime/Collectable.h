#pragma once
// A placed collectable (coin, power-up pickup). The gameplay rules test it against the hero every
// physics step; collected, it starts its data's action and goes back to its pool.
#include <memory>

#include "engine/core/Component.h"
#include "engine/di/Types.h"
#include "engine/tasks/Task.h"
#include "game/data/DataStructures/OffsettedGridPosition.h"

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
namespace Tumblewick::Gameplay {
class IGameActionService;
}
namespace Tumblewick::Level::Data {
class CollectableDataContainer;
}

namespace Tumblewick::Level::Runtime {

class Collectable : public engine::Component {
public:
    using Inject = engine::di::Deps<Hearthkit::EventBus::IEventBus, Hearthkit::Pool::IPoolService,
                                    engine::di::Optional<Gameplay::IGameActionService>>;
    void Construct(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<Hearthkit::Pool::IPoolService> poolService,
                   std::shared_ptr<Gameplay::IGameActionService> gameActionService);

    // Stores the placement; collectable again.
    virtual void Initialize(const std::shared_ptr<Data::CollectableDataContainer>& container);
    // Starts the data's action and returns to the pool (without waiting).
    virtual void Collect();
    virtual engine::Task<> ReturnToPool();
    // Collects when the point of its sphere nearest the hero's point lies in the hero's box. False
    // when collected already or not active.
    virtual bool HandleCollection(DataStructures::OffsettedGridPosition characterPosition);

    const std::shared_ptr<Data::CollectableDataContainer>& CollectableDataContainer() const noexcept { return _collectableDataContainer; }
    bool AlreadyCollected() const noexcept { return _alreadyCollected; }

    static void Describe(engine::content::Fields<Collectable>& fields);

protected:
    void OnDestroy() override;

    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    // Weak: the pools hold this object while it is returned.
    std::weak_ptr<Hearthkit::Pool::IPoolService> _pool;
    std::shared_ptr<Gameplay::IGameActionService> _gameActionService;
    std::shared_ptr<Data::CollectableDataContainer> _collectableDataContainer;
    bool _alreadyCollected = false;
    // Counts placements, so a delayed return can tell whether it still holds the same lend.
    unsigned _lend = 0;
};

} // namespace Tumblewick::Level::Runtime
