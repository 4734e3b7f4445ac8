/*
 * Instantiates a template through the container and adds the pool component to the result. The
 * container is locked for the whole call, and creation throws once it is gone.
 */
#include "framework/services/Pool/Factory/PoolFactory.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "framework/services/Pool/PoolMember.h"

namespace Hearthkit::Pool::Factory {

PoolFactory::PoolFactory(std::weak_ptr<engine::di::Container> container) : _container(std::move(container)) {}

std::shared_ptr<PoolMember> PoolFactory::Create(const engine::ObjectTemplate& prefab) {
    auto container = _container.lock();
    if (!container) throw engine::InvalidOperationException("The pool factory's container is gone");
    auto object = container->InstantiatePrefab(prefab);
    // Init and CountIn are left to the caller.
    return object->AddComponent<PoolMember>();
}

} // namespace Hearthkit::Pool::Factory
