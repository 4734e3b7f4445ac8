/*
 * Lends objects from stacks keyed by template name and takes them back. The lending calls start a
 * catalog load and end in Lend, which waits for the template and has TakeOrCreate pop a stack
 * entry or make a new object. A return switches the object off, moves it under the root and pushes
 * it on the stack of the given asset name. The shared PoolModel holds the stacks, the marks of
 * pooled ids and the live counts, which have to change together. Initialize must run first, so
 * that returned objects have a root to go to.
 */
#include "framework/services/Pool/PoolService.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/services/Pool/PoolMember.h"

#include <fmt/format.h>

namespace Hearthkit::Pool {

using Logger::HKLogger;

PoolService::PoolService(std::shared_ptr<PoolModel> poolModel, std::shared_ptr<Factory::IPoolFactory> poolFactory,
                         std::shared_ptr<AssetCatalog::IAssetCatalogService> assetCatalogService,
                         std::shared_ptr<PoolDefinitionProvider> poolDefinitionProvider)
    : _poolModel(std::move(poolModel)),
      _poolFactory(std::move(poolFactory)),
      _assetCatalogService(std::move(assetCatalogService)),
      _poolDefinitionProvider(std::move(poolDefinitionProvider)) {}

void PoolService::Initialize() {
    auto* scenes = engine::SceneManager::Main();
    if (!scenes) throw engine::InvalidOperationException("The pool service needs a scene manager for its root");
    // Made straight in the kept-across-loads scene: the same as creating it and handing it over.
    auto root = scenes->DontDestroyOnLoadScene()->CreateGameObject("PoolServiceParent");
    _parentTransform = root->GetTransform();
}

// Stacks, counts and pooled marks go together: a mark left behind would make a later return of
// that object look like a repeat and be refused.
void PoolService::Dispose() {
    _poolModel->PoolsByAssetName.Clear();
    _poolModel->LiveByAssetName.Clear();
    _poolModel->LiveCount = 0;
    _poolModel->ClearPooled();
}

// ---- Lending ----

engine::Task<IPoolService::GameObjectPtr> PoolService::GetPooledObjectAsync(const AssetCatalog::AssetAddress& address, TransformPtr parent) {
    // The coroutine gets a shared pointer to the service, which keeps it alive while the load is
    // pending. The service must therefore itself be owned by a shared_ptr.
    return Lend(shared_from_this(), _assetCatalogService->LoadAssetAsync<const engine::ObjectTemplate>(address), std::move(parent));
}

engine::Task<IPoolService::GameObjectPtr> PoolService::GetPooledObjectAsync(const std::string& key, TransformPtr parent) {
    return Lend(shared_from_this(), _assetCatalogService->LoadAssetAsync<const engine::ObjectTemplate>(key), std::move(parent));
}

engine::Task<IPoolService::GameObjectPtr> PoolService::GetPooledObjectAsync(const IPoolDefinition& definition, TransformPtr parent) {
    return GetPooledObjectAsync(definition.AssetAddress(), std::move(parent));
}

engine::Task<IPoolService::GameObjectPtr> PoolService::GetPooledObjectByClassNameAsync(const std::string& componentClassName,
                                                                                        TransformPtr parent, PoolLendForm form) {
    // The provider is optional, so its absence is reported through a failed task instead of a
    // throw at the call. The form only selects the wording of the message.
    if (!_poolDefinitionProvider) {
        const char* text = form == PoolLendForm::Component
                               ? "GetPooledComponentAsync should only be called if a PoolDefinitionProvider is implemented!"
                               : "GetPooledObjectAsync should only be called if a PoolDefinitionProvider is implemented!";
        return engine::Task<GameObjectPtr>::FromException(std::make_exception_ptr(engine::InvalidOperationException(text)));
    }
    const PoolDefinition& definition = _poolDefinitionProvider->Get(componentClassName);
    return GetPooledObjectAsync(definition, std::move(parent));
}

engine::Task<IPoolService::GameObjectPtr> PoolService::Lend(std::shared_ptr<PoolService> self,
                                                            engine::Task<std::shared_ptr<const engine::ObjectTemplate>> loading,
                                                            TransformPtr parent) {
    std::shared_ptr<const engine::ObjectTemplate> prefab = co_await loading;
    if (!prefab) throw engine::InvalidOperationException("The pooled asset is not an object template");
    GameObjectPtr object = self->TakeOrCreate(*prefab);
    object->SetActive(true); // enabled while still under the pool root
    // Without a parent the object stays where it is, which for a reused one is the pool root.
    if (parent) object->GetTransform()->SetParent(parent, false);
    co_return object;
}

// Works from the top of the stack down. With A, B and C stacked and C destroyed since its return,
// C is popped and dropped, B is lent and A stays for the next call.
IPoolService::GameObjectPtr PoolService::TakeOrCreate(const engine::ObjectTemplate& prefab) {
    const std::string& name = prefab.Name();
    auto& stack = _poolModel->PoolsByAssetName[name];
    while (!stack.empty()) {
        PoolModel::PooledObject pooled = stack.back();
        stack.pop_back();
        // The mark goes for destroyed entries too. If a lent object kept its mark,
        // ReturnPooledObject would refuse to take it back.
        _poolModel->UnmarkPooled(pooled.InstanceId);
        if (auto object = pooled.Object.Lock()) return object;
    }
    auto member = _poolFactory->Create(prefab);
    member->Init(shared_from_this(), name);
    member->CountIn(_poolModel);
    // A return allocates nothing: room for every live object is taken here, as each is made (the
    // stack is looked up again, since making this object may have lent others and grown the map).
    // The root's list also holds the holes that lends leave, up to as many again before it is squeezed.
    _poolModel->PoolsByAssetName[name].reserve(++_poolModel->LiveByAssetName[name]);
    // The same rule holds for the pooled marks, counted over all names: the third live object
    // overall makes room for three marks.
    _poolModel->ReservePooled(++_poolModel->LiveCount);
    // With 10 live objects this asks for 2 * 10 + 16 = 36 child slots.
    if (auto root = _parentTransform.Lock()) root->ReserveChildren(2 * _poolModel->LiveCount + RootListSlack);
    return member->GetGameObject();
}

// ---- Returning ----

void PoolService::ReturnPooledObject(const std::string& assetName, GameObjectPtr object) {
    if (!object || !object->IsAlive()) {
        HKLogger::Warning(fmt::format("A destroyed object cannot go back to the pool {0}", assetName));
        return;
    }
    // A second push of the same object would put it on the stack twice and let two borrowers hold
    // it at once.
    if (_poolModel->IsPooled(object->InstanceId())) {
        HKLogger::Warning(fmt::format("{0} is already in a pool; it is not taken back twice", object->Name()));
        return;
    }
    object->SetActive(false);
    object->GetTransform()->SetParent(_parentTransform.Lock(), false);
    // The name must be the template name that TakeOrCreate looks up, or later lends of that
    // template will not find the object. The id is stored beside the handle so that the mark can
    // be removed even after the object is destroyed.
    _poolModel->PoolsByAssetName[assetName].push_back({object->InstanceId(), object});
    _poolModel->MarkPooled(object->InstanceId());
}

void PoolService::ReturnPooledObject(GameObjectPtr object) {
    if (!object) return;
    // No asset name is needed here, because the member was given its pool name and this service in
    // Init. An object without a member is left as it is.
    if (auto member = object->GetComponentInChildren<PoolMember>(true)) member->ReturnToPool();
}

void PoolService::ReturnAllPooledChildren(GameObjectPtr container) {
    if (!container) return;
    // The full list is gathered before the first return, since returning an object gives it
    // another parent. It is then walked from its end.
    auto members = container->GetComponentsInChildren<PoolMember>(true);
    for (auto it = members.rbegin(); it != members.rend(); ++it) (*it)->ReturnToPool();
}

} // namespace Hearthkit::Pool
