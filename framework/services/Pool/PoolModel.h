#pragma once
// The pools: per pool name a stack (last in, first out) of inactive objects under the pool root.
// Objects are held weakly; their scene owns them.
#include "engine/base/OrderedMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Hearthkit::Pool {

class PoolModel {
public:
    struct PooledObject {
        std::uint64_t InstanceId = 0;
        engine::Handle<engine::GameObject> Object;
    };

    engine::OrderedMap<std::string, std::vector<PooledObject>> PoolsByAssetName;
    // The objects each pool has made that still exist: its stack never holds more. Counted down as
    // they are destroyed (the lent ones go with their scene), so that room is reserved by what is
    // live and stays flat over scene reloads; counting every object ever made grew it with each.
    engine::OrderedMap<std::string, std::size_t> LiveByAssetName;
    std::size_t LiveCount = 0;
    // One object of the pool `assetName` has been destroyed.
    void ForgetDestroyed(const std::string& assetName) {
        if (std::size_t* live = LiveByAssetName.Find(assetName); live && *live > 0) --*live;
        if (LiveCount > 0) --LiveCount;
    }

    // The instance ids of the objects in a stack, so an object is never taken back twice. A sorted
    // array rather than a hash set: a return and a lend then allocate nothing once it has grown to
    // the most objects pooled at once (a node per insert was the cost of the set).
    bool IsPooled(std::uint64_t instanceId) const { return std::binary_search(_pooled.begin(), _pooled.end(), instanceId); }
    // False when the id was already marked.
    bool MarkPooled(std::uint64_t instanceId) {
        auto at = std::lower_bound(_pooled.begin(), _pooled.end(), instanceId);
        if (at != _pooled.end() && *at == instanceId) return false;
        _pooled.insert(at, instanceId);
        return true;
    }
    void UnmarkPooled(std::uint64_t instanceId) {
        auto at = std::lower_bound(_pooled.begin(), _pooled.end(), instanceId);
        if (at != _pooled.end() && *at == instanceId) _pooled.erase(at);
    }
    std::size_t PooledCount() const noexcept { return _pooled.size(); }
    void ReservePooled(std::size_t count) { _pooled.reserve(count); }
    void ClearPooled() { _pooled.clear(); }

private:
    std::vector<std::uint64_t> _pooled; // ascending
};

} // namespace Hearthkit::Pool
