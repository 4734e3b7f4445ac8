/*
 * Turns the catalogue's two addresses into named definitions held in statics, so constructing the
 * object is what makes them readable, and a second construction would replace both. The catalogue
 * must not be null.
 */
#include "game/data/Scenes/SceneDefinitions.h"

#include "framework/services/Scene/SceneDefinition.h"

namespace Tumblewick::Scenes {

SceneDefinitions::SceneDefinitions(std::shared_ptr<SceneCatalogue> sceneCatalogue) {
    s_loadingScene = CreateSceneDefinition("LoadingScene", sceneCatalogue->LoadingScene());
    s_gameScene = CreateSceneDefinition("GameScene", sceneCatalogue->GameScene());
}

std::shared_ptr<Hearthkit::Scene::ISceneDefinition> SceneDefinitions::CreateSceneDefinition(std::string name,
                                                                                            Hearthkit::AssetCatalog::AssetAddress address) {
    return std::make_shared<Hearthkit::Scene::SceneDefinition>(std::move(name), std::move(address));
}

} // namespace Tumblewick::Scenes
