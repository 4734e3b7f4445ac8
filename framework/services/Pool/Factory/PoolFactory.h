#pragma once
#include "engine/di/Types.h"
#include "framework/services/Pool/Factory/IPoolFactory.h"

#include <memory>

namespace engine::di {
class Container;
}

namespace Hearthkit::Pool::Factory {

// Instantiates templates through the container that made it, so their components are injected.
class PoolFactory : public IPoolFactory {
public:
    using Interfaces = engine::di::Types<IPoolFactory>;
    // Held weakly: the container owns this factory.
    explicit PoolFactory(std::weak_ptr<engine::di::Container> container);

    std::shared_ptr<PoolMember> Create(const engine::ObjectTemplate& prefab) override;

private:
    std::weak_ptr<engine::di::Container> _container;
};

} // namespace Hearthkit::Pool::Factory
