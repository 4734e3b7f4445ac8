/*
 * Wires file storage, the storage adapter and the user data service together in one call for the
 * user data tests. The caller supplies the folder and the bus and gets back a service that is
 * initialised but not loaded, so each test decides when the load happens, if at all.
 */
#pragma once
// A user-data service on the real local store in a temporary save folder, with a bus and the logger.
#include "framework/core/EventBus/EventBus.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/services/PersistentFileStorage/PersistentFileStorageService.h"
#include "framework/services/PersistentFileStorage/SaveFile/SaveFileStorageServiceAdapter.h"
#include "framework/services/UserData/PersistantFileStorageAdapter/PersistantFileStorageUserDataAdapter.h"
#include "framework/services/UserData/UserDataService.h"
#include "tests/support/TaskTestContext.h"
#include "tests/support/TempDir.h"

#include <memory>

namespace tests {

inline std::shared_ptr<Hearthkit::UserData::UserDataService> MakeUserDataService(
    const std::filesystem::path& saveDir, const std::shared_ptr<Hearthkit::EventBus::IEventBus>& bus,
    Hearthkit::UserData::UserDataSettings::Mode mode = Hearthkit::UserData::UserDataSettings::Mode::OnlyLocal, bool withAdapter = true) {
    using namespace Hearthkit;
    auto storage = std::make_shared<PersistentFileStorage::PersistentFileStorageService>(
        std::make_shared<PersistentFileStorage::SaveFile::SaveFileStorageServiceAdapter>(saveDir));
    // Stays null when withAdapter is false, which is how a test gets a service without local
    // persistence even though the storage was built.
    std::shared_ptr<UserData::IUserDataAdapter> adapter;
    if (withAdapter) adapter = std::make_shared<UserData::PersistantFileStorageAdapter::PersistantFileStorageUserDataAdapter>(storage);
    auto service = std::make_shared<UserData::UserDataService>(std::make_shared<UserData::UserDataSettings>(mode, false), bus, adapter, nullptr);
    service->Initialize();
    return service;
}

} // namespace tests
