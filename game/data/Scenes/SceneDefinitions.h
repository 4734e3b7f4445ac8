#pragma once
// The two application-wide scene definitions, built once from the scene catalogue when the
// application-wide container starts, and readable by any code without injection. Until then they
// hold no definition. The statics share ownership, so nothing dangles at shutdown.
#include "engine/di/Types.h"
#include "framework/services/Scene/ISceneDefinition.h"
#include "game/data/Scenes/SceneCatalogue.h"

#include <memory>

namespace Tumblewick::Scenes {

class SceneDefinitions {
public:
    using Inject = engine::di::Deps<SceneCatalogue>;
    explicit SceneDefinitions(std::shared_ptr<SceneCatalogue> sceneCatalogue);

    static std::shared_ptr<Hearthkit::Scene::ISceneDefinition> LoadingScene() { return s_loadingScene; }
    static std::shared_ptr<Hearthkit::Scene::ISceneDefinition> GameScene() { return s_gameScene; }

private:
    static std::shared_ptr<Hearthkit::Scene::ISceneDefinition> CreateSceneDefinition(std::string name,
                                                                                     Hearthkit::AssetCatalog::AssetAddress address);
    static inline std::shared_ptr<Hearthkit::Scene::ISceneDefinition> s_loadingScene;
    static inline std::shared_ptr<Hearthkit::Scene::ISceneDefinition> s_gameScene;
};

} // namespace Tumblewick::Scenes
