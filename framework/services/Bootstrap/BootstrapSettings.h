/*
 * Holds the two scene addresses that frame the boot and gives them to the bootstrap service as
 * scene definitions.
 */
#pragma once
#include "framework/services/AssetCatalog/AssetAddress.h"
#include "framework/services/Bootstrap/IBootstrapSettings.h"

namespace Hearthkit::Bootstrap {

// Authored inside the bootstrap's installer. Every property read builds a new definition whose
// name is the address's asset identifier.
class BootstrapSettings final : public IBootstrapSettings {
public:
    // Leaves both addresses at their defaults, to be filled from content through the fields in
    // Describe.
    BootstrapSettings() = default;
    BootstrapSettings(AssetCatalog::AssetAddress loadingScene, AssetCatalog::AssetAddress postLoadingScene)
        : _loadingSceneAssetAddress(std::move(loadingScene)), _postLoadingSceneAssetAddress(std::move(postLoadingScene)) {}

    std::shared_ptr<Scene::ISceneDefinition> LoadingSceneDefinition() const override;
    std::shared_ptr<Scene::ISceneDefinition> PostLoadingAfterLoadingSceneDefinition() const override;

    template <class Fields>
    static void Describe(Fields& f) {
        // These strings name the fields in authored content and differ from the member names;
        // changing one would cut existing content off from its member.
        f.Field("LoadingSceneAssetAddress", &BootstrapSettings::_loadingSceneAssetAddress);
        f.Field("PostLoadingSceneAssetAddress", &BootstrapSettings::_postLoadingSceneAssetAddress);
    }

private:
    static std::shared_ptr<Scene::ISceneDefinition> CreateSceneDefinition(const AssetCatalog::AssetAddress& address);

    // Loaded before the first boot action, unloaded by Finish.
    AssetCatalog::AssetAddress _loadingSceneAssetAddress;
    // Loaded after the last boot action; the bootstrap service does not unload it.
    AssetCatalog::AssetAddress _postLoadingSceneAssetAddress;
};

} // namespace Hearthkit::Bootstrap
