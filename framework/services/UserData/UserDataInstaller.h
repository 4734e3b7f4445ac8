#pragma once
// Binds the authored settings and the user-data service, built with the local and remote stores
// bound under their ids (each only when bound). The adapter fields are for editor tooling only.
#include <memory>
#include <string>

#include "engine/content/AssetRef.h"
#include "framework/core/Installers/BaseInstaller.h"
#include "framework/core/Installers/MultipleAdapterInstaller.h"
#include "framework/services/UserData/UserDataSettings.h"

namespace Hearthkit::UserData {

class UserDataInstaller : public Installers::BaseInstaller {
public:
    static constexpr const char* LocalAdapterId = "LocalUserDataAdapter";
    static constexpr const char* RemoteAdapterId = "RemoteUserDataAdapter";

    std::shared_ptr<UserDataSettings> Settings = std::make_shared<UserDataSettings>();
    std::string SelectedLocalAdapter;
    engine::content::AssetRef<Installers::MultipleAdapterInstaller> LocalAdapterInstaller;
    std::string SelectedRemoteAdapter;
    engine::content::AssetRef<Installers::MultipleAdapterInstaller> RemoteAdapterInstaller;

    void Install(engine::di::Container& container) override;
    static void Describe(engine::content::Fields<UserDataInstaller>& fields);
};

} // namespace Hearthkit::UserData
