/*
 * Registers the scene addresses as an installer asset that binds itself; shared_from_this needs a
 * shared_ptr to own the asset already, so a catalogue on the stack cannot install.
 */
#include "game/data/Scenes/SceneCatalogue.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"

namespace Tumblewick::Scenes {

void SceneCatalogue::InstallBindings() { GetContainer().Bind<SceneCatalogue>().FromInstance(shared_from_this()); }

void SceneCatalogue::Describe(engine::content::Fields<SceneCatalogue>& fields) {
    fields.Base<engine::di::DataAssetInstaller>();
    fields.Field("GameScene", &SceneCatalogue::_gameScene);
    fields.Field("LoadingScene", &SceneCatalogue::_loadingScene);
}

TW_REGISTER_TYPE(SceneCatalogue);

} // namespace Tumblewick::Scenes
