/*
 * Binds the application lifecycle component and authors no fields beyond BaseInstaller's.
 */
#include "framework/core/Installers/InternalInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/core/Utils/AppLifecycleEvents.h"

namespace Hearthkit::Installers {

void InternalInstaller::Install(engine::di::Container& container) {
    // Not lazy, so the hooks exist even if nothing asks the container for them.
    container.Bind<Utils::AppLifecycleEvents>().FromNewComponentOnRoot().AsSingle().NonLazy();
}

void InternalInstaller::Describe(engine::content::Fields<InternalInstaller>& fields) { fields.Base<BaseInstaller>(); }

TW_REGISTER_TYPE(InternalInstaller);

} // namespace Hearthkit::Installers
