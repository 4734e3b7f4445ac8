/*
 * Builds a scene definition from an authored address each time one is asked for.
 */
#include "framework/services/Bootstrap/BootstrapSettings.h"

#include "framework/services/Scene/SceneDefinition.h"

namespace Hearthkit::Bootstrap {

std::shared_ptr<Scene::ISceneDefinition> BootstrapSettings::CreateSceneDefinition(const AssetCatalog::AssetAddress& address) {
    // The GUID serves as the name, so two definitions from one address agree in name and address
    // though they are separate objects.
    return std::make_shared<Scene::SceneDefinition>(address.AssetGuid(), address);
}

std::shared_ptr<Scene::ISceneDefinition> BootstrapSettings::LoadingSceneDefinition() const {
    return CreateSceneDefinition(_loadingSceneAssetAddress);
}

std::shared_ptr<Scene::ISceneDefinition> BootstrapSettings::PostLoadingAfterLoadingSceneDefinition() const {
    return CreateSceneDefinition(_postLoadingSceneAssetAddress);
}

} // namespace Hearthkit::Bootstrap
