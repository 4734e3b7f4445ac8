/*
 * Extends the user-data store contract with set-up, tear-down, an update callback and a user id,
 * all left pure for a concrete store to supply.
 */
#pragma once
// The shape of a remote user-data store; nothing implements it.
#include <functional>
#include <string>

#include "framework/services/UserData/IUserDataAdapter.h"

namespace Hearthkit::UserData {

class RemoteUserDataAdapter : public IUserDataAdapter {
public:
    engine::Task<std::shared_ptr<UserDataModel>> Load() override = 0;
    engine::Task<> Save(std::shared_ptr<UserDataModel> userData) override = 0;
    virtual void Dispose() = 0;
    virtual void Initialize() = 0;
    virtual void SetUpdateCallback(std::function<void(std::shared_ptr<UserDataModel>)> callback) = 0;
    // Called by UserDataService for each sign-in event it receives.
    virtual void SetUserId(const std::string& userId) = 0;
};

} // namespace Hearthkit::UserData
