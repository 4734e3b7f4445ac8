#pragma once
// The pool service: lends objects made from templates loaded through the asset catalog, and takes
// them back under its root object "PoolServiceParent", kept across scene loads.
//
// A lend pops the most recently returned live object of the template's pool (objects destroyed
// while pooled are dropped, never lent) or makes a new one, activates it, and only then reparents
// it under the given parent, keeping its local values. An object already in a pool is not taken
// back a second time: the repeated return is ignored with a warning.
#include "engine/core/Handle.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Types.h"
#include "framework/services/AssetCatalog/IAssetCatalogService.h"
#include "framework/services/Pool/Factory/IPoolFactory.h"
#include "framework/services/Pool/IPoolService.h"
#include "framework/services/Pool/PoolDefinitionProvider.h"
#include "framework/services/Pool/PoolModel.h"

#include <memory>

namespace Hearthkit::Pool {

class PoolService : public IPoolService,
                    public engine::di::IInitializable,
                    public engine::di::IDisposable,
                    public std::enable_shared_from_this<PoolService> {
public:
    using Interfaces = engine::di::Types<IPoolService>;
    using Inject = engine::di::Deps<PoolModel, Factory::IPoolFactory, AssetCatalog::IAssetCatalogService,
                                    engine::di::Optional<PoolDefinitionProvider>>;

    PoolService(std::shared_ptr<PoolModel> poolModel, std::shared_ptr<Factory::IPoolFactory> poolFactory,
                std::shared_ptr<AssetCatalog::IAssetCatalogService> assetCatalogService,
                std::shared_ptr<PoolDefinitionProvider> poolDefinitionProvider = nullptr);

    engine::Task<GameObjectPtr> GetPooledObjectAsync(const AssetCatalog::AssetAddress& address, TransformPtr parent = nullptr) override;
    engine::Task<GameObjectPtr> GetPooledObjectAsync(const std::string& key, TransformPtr parent = nullptr) override;
    engine::Task<GameObjectPtr> GetPooledObjectAsync(const IPoolDefinition& definition, TransformPtr parent = nullptr) override;
    engine::Task<GameObjectPtr> GetPooledObjectByClassNameAsync(const std::string& componentClassName, TransformPtr parent,
                                                                PoolLendForm form) override;

    void ReturnAllPooledChildren(GameObjectPtr container) override;
    void ReturnPooledObject(GameObjectPtr object) override;
    void ReturnPooledObject(const std::string& assetName, GameObjectPtr object) override;

    // Makes the pool root and keeps it across scene loads.
    void Initialize() override;
    // Forgets the pools; the pooled objects stay under the root.
    void Dispose() override;

    TransformPtr Root() const { return _parentTransform.Lock(); }

private:
    static engine::Task<GameObjectPtr> Lend(std::shared_ptr<PoolService> self,
                                            engine::Task<std::shared_ptr<const engine::ObjectTemplate>> loading, TransformPtr parent);
    GameObjectPtr TakeOrCreate(const engine::ObjectTemplate& prefab);

    // The holes a child list keeps before it squeezes them out (see ChildList::Add).
    static constexpr std::size_t RootListSlack = 16;

    const std::shared_ptr<PoolModel> _poolModel;
    const std::shared_ptr<Factory::IPoolFactory> _poolFactory;
    const std::shared_ptr<AssetCatalog::IAssetCatalogService> _assetCatalogService;
    // Weak: the kept-across-loads scene owns the root and, through it, every returned object. A strong
    // hold here would make a cycle with any returned component that holds a service leading back here.
    engine::Handle<engine::Transform> _parentTransform;
    const std::shared_ptr<PoolDefinitionProvider> _poolDefinitionProvider;
};

} // namespace Hearthkit::Pool
