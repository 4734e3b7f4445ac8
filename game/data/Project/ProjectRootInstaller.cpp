#include "game/data/Project/ProjectRootInstaller.h"

#include "engine/content/Serialization.h"
#include "engine/core/ComponentTypes.h"
#include "engine/di/Container.h"
#include "game/data/Scenes/SceneDefinitions.h"

namespace Tumblewick::Project {

void ProjectRootInstaller::InstallBindings() {
    auto& container = GetContainer();
    container.Bind<Scenes::SceneDefinitions>().AsSingle().NonLazy();
    // The game's installers join here as their services are built, in this order: Pause,
    // Analytics, Gameplay, GameAction, CoinCollected, User, Audio, Title, Powerup, Sprites.
}

void ProjectRootInstaller::Describe(engine::content::Fields<ProjectRootInstaller>& fields) {
    fields.Base<engine::di::ComponentInstaller>();
}

TW_REGISTER_COMPONENT(ProjectRootInstaller);

} // namespace Tumblewick::Project
