#pragma once
// The local user-data store: the save file "player" through persistent file storage. Both
// operations finish, file access included, before they return their task.
#include <memory>

#include "engine/di/Types.h"
#include "framework/services/PersistentFileStorage/IPersistentFileStorageService.h"
#include "framework/services/UserData/IUserDataAdapter.h"

namespace Hearthkit::UserData::PersistantFileStorageAdapter {

class PersistantFileStorageUserDataAdapter final : public IUserDataAdapter {
public:
    static constexpr const char* FileName = "player";

    using Inject = engine::di::Deps<PersistentFileStorage::IPersistentFileStorageService>;
    explicit PersistantFileStorageUserDataAdapter(std::shared_ptr<PersistentFileStorage::IPersistentFileStorageService> storage);

    engine::Task<std::shared_ptr<UserDataModel>> Load() override;
    engine::Task<> Save(std::shared_ptr<UserDataModel> userData) override;

private:
    std::shared_ptr<PersistentFileStorage::IPersistentFileStorageService> _persistentFileStorageService;
};

} // namespace Hearthkit::UserData::PersistantFileStorageAdapter
