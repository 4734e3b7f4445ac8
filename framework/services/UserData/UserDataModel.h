#pragma once
// The player's saved state: a user id and, per content id, four maps of named values.
#include <cstdint>
#include <string>

#include "engine/base/OrderedMap.h"

namespace Hearthkit::UserData {

class UserContentDataModel {
public:
    engine::OrderedMap<std::string, std::int32_t> Counters;
    engine::OrderedMap<std::string, std::string> Data;
    engine::OrderedMap<std::string, bool> Flags;
    engine::OrderedMap<std::string, std::int64_t> Timers;

    friend bool operator==(const UserContentDataModel&, const UserContentDataModel&) = default;
};

class UserDataModel {
public:
    std::string UserId;
    engine::OrderedMap<std::string, UserContentDataModel> Contents;

    friend bool operator==(const UserDataModel&, const UserDataModel&) = default;
};

} // namespace Hearthkit::UserData
