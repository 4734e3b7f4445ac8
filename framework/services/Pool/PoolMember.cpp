/*
 * Ties a pooled object to its service and model through weak pointers, so either may go first and
 * the calls then do nothing.
 */
#include "framework/services/Pool/PoolMember.h"

#include "framework/services/Pool/PoolModel.h"

namespace Hearthkit::Pool {

void PoolMember::Init(std::shared_ptr<IPoolService> poolService, std::string assetName) {
    _poolService = poolService;
    _assetName = std::move(assetName);
}

void PoolMember::ReturnToPool() {
    if (auto service = _poolService.lock()) service->ReturnPooledObject(_assetName, GetGameObject());
}

void PoolMember::OnDestroy() {
    if (auto model = _model.lock()) model->ForgetDestroyed(_assetName);
    // Cleared after counting, so a repeated call cannot lower the live count twice.
    _model.reset();
}

} // namespace Hearthkit::Pool
