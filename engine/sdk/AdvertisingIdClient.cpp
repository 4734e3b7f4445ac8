/*
 * Answers advertising-id queries from one process-wide record that SetDevice, SetFailure and Reset
 * configure. The record's mutex is held for each access, so a query gets an identifier and a limit
 * flag that were set together.
 */
#include "engine/sdk/AdvertisingIdClient.h"

#include <mutex>
#include <optional>

namespace engine::sdk {
namespace {
struct Device {
    std::mutex Mutex;
    std::string Id = AdvertisingIdClient::OptedOutId;
    bool LimitAdTracking = true;
    std::optional<std::string> Failure;
    int Queries = 0;
};

Device& TheDevice() {
    static Device device;
    return device;
}
} // namespace

AdvertisingIdClient::Info AdvertisingIdClient::GetAdvertisingIdInfo() {
    auto& device = TheDevice();
    std::lock_guard lock(device.Mutex);
    // Counted before the failure check, so a query that throws still raises QueryCount.
    ++device.Queries;
    if (device.Failure) throw AdvertisingIdException(*device.Failure);
    return Info(device.Id, device.LimitAdTracking);
}

void AdvertisingIdClient::SetDevice(std::string id, bool limitAdTrackingEnabled) {
    auto& device = TheDevice();
    std::lock_guard lock(device.Mutex);
    device.Id = std::move(id);
    device.LimitAdTracking = limitAdTrackingEnabled;
    // A new answer ends a failure set earlier, but the query count runs on until Reset.
    device.Failure.reset();
}

void AdvertisingIdClient::SetFailure(std::string message) {
    auto& device = TheDevice();
    std::lock_guard lock(device.Mutex);
    device.Failure = std::move(message);
}

void AdvertisingIdClient::Reset() {
    auto& device = TheDevice();
    std::lock_guard lock(device.Mutex);
    device.Id = OptedOutId;
    device.LimitAdTracking = true;
    device.Failure.reset();
    device.Queries = 0;
}

int AdvertisingIdClient::QueryCount() {
    auto& device = TheDevice();
    std::lock_guard lock(device.Mutex);
    return device.Queries;
}

} // namespace engine::sdk
