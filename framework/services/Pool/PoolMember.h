#pragma once
// Added by the pool factory to every object it makes: the pool it goes back to.
#include "engine/core/Component.h"
#include "framework/services/Pool/IPoolService.h"

#include <memory>
#include <string>

namespace Hearthkit::Pool {

class PoolModel;

class PoolMember final : public engine::Component {
public:
    void Init(std::shared_ptr<IPoolService> poolService, std::string assetName);
    // Returns its object into its pool; nothing once the pool service is gone.
    void ReturnToPool();

    const std::string& AssetName() const { return _assetName; }
    // The model that counts its pool's live objects: told when this object is destroyed.
    void CountIn(std::weak_ptr<PoolModel> model) { _model = std::move(model); }

protected:
    void OnDestroy() override;

private:
    std::string _assetName;
    std::weak_ptr<IPoolService> _poolService; // weak: the service's pools hold this object
    std::weak_ptr<PoolModel> _model;
};

} // namespace Hearthkit::Pool
