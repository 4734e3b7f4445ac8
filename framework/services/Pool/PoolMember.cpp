#include "framework/services/Pool/PoolMember.h"

namespace Hearthkit::Pool {

void PoolMember::Init(std::shared_ptr<IPoolService> poolService, std::string assetName) {
    _poolService = poolService;
    _assetName = std::move(assetName);
}

void PoolMember::ReturnToPool() {
    if (auto service = _poolService.lock()) service->ReturnPooledObject(_assetName, GetGameObject());
}

} // namespace Hearthkit::Pool
