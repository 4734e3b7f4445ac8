#pragma once
// Binds IPersistentFileStorageService; its back end comes from the adapter installer beside it.
#include "framework/core/Installers/BaseInstallerWithAdapter.h"

namespace Hearthkit::PersistentFileStorage {

class PersistentFileStorageInstaller : public Installers::BaseInstallerWithAdapter {
public:
    void Install(engine::di::Container& container) override;
    static void Describe(engine::content::Fields<PersistentFileStorageInstaller>& fields);
};

} // namespace Hearthkit::PersistentFileStorage
