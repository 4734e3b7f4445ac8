/*
 * Supplies the storage service's back end from the engine's save files.
 */
#include "framework/services/PersistentFileStorage/SaveFile/SaveFileStorageAdapterInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/services/PersistentFileStorage/PersistentFileStorageService.h"
#include "framework/services/PersistentFileStorage/SaveFile/SaveFileStorageServiceAdapter.h"

namespace Hearthkit::PersistentFileStorage::SaveFile {

void SaveFileStorageAdapterInstaller::Install(engine::di::Container& container) {
    // A single instance matters because the adapter caches its save-file objects by name: a second
    // adapter would hold separate objects for the same files. The condition limits the binding to
    // the concrete service class.
    container.Bind<IPersistentFileStorageServiceAdapter>()
        .To<SaveFileStorageServiceAdapter>()
        .AsSingle()
        .WhenInjectedInto<PersistentFileStorageService>();
}

void SaveFileStorageAdapterInstaller::Describe(engine::content::Fields<SaveFileStorageAdapterInstaller>& fields) {
    fields.Base<Installers::BaseAdapterInstaller>();
}

TW_REGISTER_TYPE(SaveFileStorageAdapterInstaller);

} // namespace Hearthkit::PersistentFileStorage::SaveFile
