#pragma once
// A store of the whole user data: Load answers null when nothing is stored yet.
#include <memory>

#include "engine/tasks/Task.h"
#include "framework/services/UserData/UserDataModel.h"

namespace Hearthkit::UserData {

class IUserDataAdapter {
public:
    virtual ~IUserDataAdapter() = default;
    virtual engine::Task<std::shared_ptr<UserDataModel>> Load() = 0;
    virtual engine::Task<> Save(std::shared_ptr<UserDataModel> userData) = 0;
};

} // namespace Hearthkit::UserData
