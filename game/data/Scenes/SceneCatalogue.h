#pragma once
// The authored addresses of the game's two scenes that code names. Installing it binds the asset
// itself into the container that runs it.
#include "engine/content/Fields.h"
#include "engine/di/DataAssetInstaller.h"
#include "framework/services/AssetCatalog/AssetAddress.h"

#include <memory>

namespace Tumblewick::Scenes {

class SceneCatalogue : public engine::di::DataAssetInstaller, public std::enable_shared_from_this<SceneCatalogue> {
public:
    SceneCatalogue() = default;
    SceneCatalogue(Hearthkit::AssetCatalog::AssetAddress gameScene, Hearthkit::AssetCatalog::AssetAddress loadingScene)
        : _gameScene(std::move(gameScene)), _loadingScene(std::move(loadingScene)) {}

    const Hearthkit::AssetCatalog::AssetAddress& GameScene() const { return _gameScene; }
    const Hearthkit::AssetCatalog::AssetAddress& LoadingScene() const { return _loadingScene; }

    void InstallBindings() override;

    static void Describe(engine::content::Fields<SceneCatalogue>& fields);

private:
    Hearthkit::AssetCatalog::AssetAddress _gameScene;
    Hearthkit::AssetCatalog::AssetAddress _loadingScene;
};

} // namespace Tumblewick::Scenes
