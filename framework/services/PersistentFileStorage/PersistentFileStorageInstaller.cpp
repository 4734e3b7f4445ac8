/*
 * Binds the storage service as a single instance behind its interface. The service cannot be
 * constructed without an IPersistentFileStorageServiceAdapter, so a binding for that type must
 * exist by the time the service is resolved.
 */
#include "framework/services/PersistentFileStorage/PersistentFileStorageInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/services/PersistentFileStorage/PersistentFileStorageService.h"

namespace Hearthkit::PersistentFileStorage {

void PersistentFileStorageInstaller::Install(engine::di::Container& container) {
    container.Bind<IPersistentFileStorageService>().To<PersistentFileStorageService>().AsSingle();
}

void PersistentFileStorageInstaller::Describe(engine::content::Fields<PersistentFileStorageInstaller>& fields) {
    fields.Base<Installers::BaseInstallerWithAdapter>();
}

TW_REGISTER_TYPE(PersistentFileStorageInstaller);

} // namespace Hearthkit::PersistentFileStorage
