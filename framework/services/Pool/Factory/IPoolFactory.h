#pragma once
#include "engine/core/ObjectTemplate.h"

#include <memory>

namespace Hearthkit::Pool {
class PoolMember;
}

namespace Hearthkit::Pool::Factory {

// Makes a pooled object from a template: injected, with a new PoolMember, which it returns.
class IPoolFactory {
public:
    virtual ~IPoolFactory() = default;
    virtual std::shared_ptr<PoolMember> Create(const engine::ObjectTemplate& prefab) = 0;
};

} // namespace Hearthkit::Pool::Factory
