/*
 * Builds one scene's container beneath a parent, injects the scene's objects from it and takes it
 * down again. Build goes from bindings through injection to start and joins the registry last, so
 * a context is listed only once its container has started. TearDown runs the other way, leaving
 * the registry before the container is disposed.
 */
#include "engine/di/SceneContext.h"

#include <algorithm>

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/SceneContextRegistry.h"

namespace engine::di {

bool SceneContext::HasContractName(std::string_view name) const {
    return std::find(ContractNames.begin(), ContractNames.end(), name) != ContractNames.end();
}

std::shared_ptr<Scene> SceneContext::GetScene() const {
    auto object = GetGameObject();
    return object ? object->GetScene() : nullptr;
}

void SceneContext::Build(const std::shared_ptr<Container>& parent, const std::shared_ptr<SceneContextRegistry>& registry) {
    if (_container) throw InvalidOperationException("The scene context has already been built");
    auto self = SharedAs<SceneContext>();
    _container = parent->CreateSubContainer();
    _container->SetRootObject(GetGameObject());
    _container->Bind<SceneContext>().FromInstance(self);
    try {
        InstallInstallers();
        if (auto scene = GetScene())
            for (const auto& root : scene->GetRootGameObjects()) InjectHierarchy(*root);
        _container->Start();
    } catch (...) {
        // When installing, injecting or starting throws, the half-built container goes before the
        // error travels on; the registry has not been touched yet.
        DisposeContainer();
        throw;
    }
    _registry = registry;
    registry->Add(self);
}

void SceneContext::TearDown() {
    // The link is weak, so a context that outlives the registry skips the removal.
    if (auto registry = _registry.lock()) registry->Remove(*this);
    _registry.reset();
    DisposeContainer();
}

void SceneContext::Describe(content::Fields<SceneContext>& fields) {
    fields.Base<Component>();
    fields.Field("ContractNames", &SceneContext::ContractNames);
    fields.Field("DataAssetInstallers", &SceneContext::DataAssetInstallers);
}

} // namespace engine::di

TW_REGISTER_COMPONENT(engine::di::SceneContext);
