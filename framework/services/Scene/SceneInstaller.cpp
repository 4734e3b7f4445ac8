/*
 * Binds ISceneService to a single SceneService per container and registers the installer as a
 * content type.
 */
#include "framework/services/Scene/SceneInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/services/Scene/SceneService.h"

namespace Hearthkit::Scene {

void SceneInstaller::Install(engine::di::Container& container) { container.Bind<ISceneService>().To<SceneService>().AsSingle(); }

// Only the base installer's fields are described, as this one has no settings.
void SceneInstaller::Describe(engine::content::Fields<SceneInstaller>& fields) { fields.Base<Installers::BaseInstaller>(); }

TW_REGISTER_TYPE(SceneInstaller);

} // namespace Hearthkit::Scene
