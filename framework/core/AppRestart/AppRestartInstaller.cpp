/*
 * Binds IAppRestartService to a single AppRestartService and registers the installer as a content
 * type that describes no fields beyond those of its base.
 */
#include "framework/core/AppRestart/AppRestartInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/core/AppRestart/AppRestartService.h"

namespace Hearthkit::AppRestart {

void AppRestartInstaller::Install(engine::di::Container& container) {
    // AppRestartService lists IEventBus in Inject, so the container needs that binding too.
    container.Bind<IAppRestartService>().To<AppRestartService>().AsSingle();
}

void AppRestartInstaller::Describe(engine::content::Fields<AppRestartInstaller>& fields) {
    fields.Base<Installers::BaseInstaller>();
}

TW_REGISTER_TYPE(AppRestartInstaller);

} // namespace Hearthkit::AppRestart
