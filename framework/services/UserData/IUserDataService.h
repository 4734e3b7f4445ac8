#pragma once
// The player's saved values per content id: counters, texts, flags and timers, read with the
// caller's default and announced on the bus when written. Load and save go through the local store.
#include <cstdint>
#include <string>

#include "engine/tasks/Task.h"

namespace Hearthkit::UserData {

class IUserDataService {
public:
    virtual ~IUserDataService() = default;
    virtual std::int32_t GetCounter(const std::string& contentId, const std::string& key, std::int32_t defaultValue) = 0;
    virtual std::string GetData(const std::string& contentId, const std::string& key, const std::string& defaultValue) = 0;
    virtual bool GetFlag(const std::string& contentId, const std::string& key, bool defaultValue) = 0;
    virtual std::int64_t GetTimer(const std::string& contentId, const std::string& key, std::int64_t defaultValue) = 0;
    virtual std::string GetUserId() = 0;
    virtual engine::Task<> LoadLocalUserData() = 0;
    virtual engine::Task<> SaveLocalUserData() = 0;
    virtual void SetCounter(const std::string& contentId, const std::string& key, std::int32_t value) = 0;
    virtual void SetData(const std::string& contentId, const std::string& key, const std::string& value) = 0;
    virtual void SetFlag(const std::string& contentId, const std::string& key, bool value) = 0;
    virtual void SetTimer(const std::string& contentId, const std::string& key, std::int64_t value) = 0;
};

} // namespace Hearthkit::UserData
