#pragma once
// The pools: per pool name a stack (last in, first out) of inactive objects under the pool root.
// Objects are held weakly; their scene owns them.
#include "engine/base/OrderedMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace Hearthkit::Pool {

class PoolModel {
public:
    struct PooledObject {
        std::uint64_t InstanceId = 0;
        engine::Handle<engine::GameObject> Object;
    };

    engine::OrderedMap<std::string, std::vector<PooledObject>> PoolsByAssetName;
    // Instance ids of the objects in a stack, so an object is never taken back twice.
    std::unordered_set<std::uint64_t> Pooled;
};

} // namespace Hearthkit::Pool
