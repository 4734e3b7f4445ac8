#pragma once
// The save-file layout of the user data. UserDataModel: "UserId", then "Contents" (content id to
// content). UserContentDataModel: "Data", "Counters", "Flags", "Timers", in that order. Reading
// starts from a default model and takes each known property in file order (a repeated one keeps
// the last value); unknown properties are skipped, and so is a property or entry of the wrong kind
// (with a warning). Registered as the descriptors of the two models, priority 1, with array
// descriptors over them.
#include "engine/storage/SaveType.h"
#include "framework/services/UserData/UserDataModel.h"

namespace Hearthkit::UserData::SaveFile {

class UserDataModelSaveType final : public engine::storage::SaveType<UserDataModel> {
public:
    engine::storage::Json Write(const UserDataModel& value) const override;
    UserDataModel Read(const engine::storage::Json& json, engine::storage::SaveReadContext& ctx) const override;
};

class UserContentDataModelSaveType final : public engine::storage::SaveType<UserContentDataModel> {
public:
    engine::storage::Json Write(const UserContentDataModel& value) const override;
    UserContentDataModel Read(const engine::storage::Json& json, engine::storage::SaveReadContext& ctx) const override;
};

class UserDataModelArraySaveType final : public engine::storage::ArraySaveType<UserDataModel> {};
class UserContentDataModelArraySaveType final : public engine::storage::ArraySaveType<UserContentDataModel> {};

inline constexpr int UserDataSaveTypePriority = 1;

} // namespace Hearthkit::UserData::SaveFile
