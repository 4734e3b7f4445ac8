#pragma once
// Binds the local user-data store on persistent file storage under "LocalUserDataAdapter".
#include <string_view>

#include "framework/core/Installers/MultipleAdapterInstaller.h"

namespace Hearthkit::UserData::SaveFile {

class PersistantFileStorageUserDataInstaller : public Installers::MultipleAdapterInstaller {
public:
    std::string_view Id() const override { return "USER_DATA_PERSISTANT_FILE_STORAGE"; }
    void Install(engine::di::Container& container) override;
    static void Describe(engine::content::Fields<PersistantFileStorageUserDataInstaller>& fields);
};

} // namespace Hearthkit::UserData::SaveFile
