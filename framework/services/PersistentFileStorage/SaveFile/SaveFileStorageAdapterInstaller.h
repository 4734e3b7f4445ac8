#pragma once
// Binds the save-file back end of persistent file storage, for the storage service only.
#include "framework/core/Installers/BaseAdapterInstaller.h"

namespace Hearthkit::PersistentFileStorage::SaveFile {

class SaveFileStorageAdapterInstaller : public Installers::BaseAdapterInstaller {
public:
    void Install(engine::di::Container& container) override;
    static void Describe(engine::content::Fields<SaveFileStorageAdapterInstaller>& fields);
};

} // namespace Hearthkit::PersistentFileStorage::SaveFile
