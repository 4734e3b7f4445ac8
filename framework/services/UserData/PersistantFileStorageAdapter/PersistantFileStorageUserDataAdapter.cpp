/*
 * Passes the whole user-data model to and from one storage file, wrapping synchronous storage
 * calls in already completed tasks to fit the asynchronous store interface.
 */
#include "framework/services/UserData/PersistantFileStorageAdapter/PersistantFileStorageUserDataAdapter.h"

#include "engine/base/Exceptions.h"

namespace Hearthkit::UserData::PersistantFileStorageAdapter {

PersistantFileStorageUserDataAdapter::PersistantFileStorageUserDataAdapter(
    std::shared_ptr<PersistentFileStorage::IPersistentFileStorageService> storage)
    : _persistentFileStorageService(std::move(storage)) {
    if (!_persistentFileStorageService) throw engine::ArgumentNullException("persistentFileStorageService");
}

engine::Task<std::shared_ptr<UserDataModel>> PersistantFileStorageUserDataAdapter::Load() {
    // The read runs before the task exists, so an exception from storage would leave Load directly
    // rather than through the task.
    return engine::Task<std::shared_ptr<UserDataModel>>::FromResult(
        _persistentFileStorageService->LoadContentFromFile<std::shared_ptr<UserDataModel>>(FileName));
}

engine::Task<> PersistantFileStorageUserDataAdapter::Save(std::shared_ptr<UserDataModel> userData) {
    _persistentFileStorageService->SaveContentToFile(FileName, userData);
    return engine::Task<>::Completed();
}

} // namespace Hearthkit::UserData::PersistantFileStorageAdapter
