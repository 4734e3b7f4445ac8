/*
 * Supplies the local store that the user-data service looks up by id, and registers this installer
 * as authored content.
 */
#include "framework/services/UserData/SaveFile/PersistantFileStorageUserDataInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/services/UserData/PersistantFileStorageAdapter/PersistantFileStorageUserDataAdapter.h"
#include "framework/services/UserData/UserDataInstaller.h"

namespace Hearthkit::UserData::SaveFile {

void PersistantFileStorageUserDataInstaller::Install(engine::di::Container& container) {
    container.Bind<IUserDataAdapter>()
        .WithId(UserDataInstaller::LocalAdapterId)
        .To<PersistantFileStorageAdapter::PersistantFileStorageUserDataAdapter>()
        .AsSingle();
}

void PersistantFileStorageUserDataInstaller::Describe(engine::content::Fields<PersistantFileStorageUserDataInstaller>& fields) {
    fields.Base<Installers::MultipleAdapterInstaller>();
}

TW_REGISTER_TYPE(PersistantFileStorageUserDataInstaller);

} // namespace Hearthkit::UserData::SaveFile
