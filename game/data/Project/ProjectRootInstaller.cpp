/*
 * Binds the scene definitions, then passes the same container to the authored installers in turn,
 * skipping empty entries.
 */
#include "game/data/Project/ProjectRootInstaller.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/di/Container.h"
#include "game/data/Scenes/SceneDefinitions.h"

namespace Tumblewick::Project {

void ProjectRootInstaller::InstallBindings() {
    auto& container = GetContainer();
    // NonLazy has it built without anyone asking for it; its constructor fills the statics that
    // code reads without injection.
    container.Bind<Scenes::SceneDefinitions>().AsSingle().NonLazy();
    for (const auto& installer : _installers)
        if (installer) installer->InstallInto(container);
}

void ProjectRootInstaller::Describe(engine::content::Fields<ProjectRootInstaller>& fields) {
    fields.Base<engine::di::ComponentInstaller>();
    fields.Field("Installers", &ProjectRootInstaller::_installers);
}

TW_REGISTER_COMPONENT(ProjectRootInstaller);
// The base of the plain installers that authored data names.
TW_REGISTER_TYPE(engine::di::Installer);

} // namespace Tumblewick::Project
