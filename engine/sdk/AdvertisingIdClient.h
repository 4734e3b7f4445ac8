#pragma once
// Stand-in for the phone's advertising-id client: what the device answers when the game asks for
// its advertising identifier and whether the player limits ad tracking. Tests (and a test device)
// configure the answer; the default is a device that opted out: the all-zero identifier with the
// limit set. A device configured to fail throws AdvertisingIdException from the query, as the real
// client does without its services or permission. Safe to configure and query from any thread.
#include <stdexcept>
#include <string>

namespace engine::sdk {

class AdvertisingIdException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AdvertisingIdClient {
public:
    static constexpr const char* OptedOutId = "00000000-0000-0000-0000-000000000000";

    // One answer of the client.
    class Info {
    public:
        Info(std::string id, bool limitAdTrackingEnabled) : _id(std::move(id)), _limitAdTrackingEnabled(limitAdTrackingEnabled) {}
        const std::string& GetId() const noexcept { return _id; }
        bool IsLimitAdTrackingEnabled() const noexcept { return _limitAdTrackingEnabled; }

    private:
        std::string _id;
        bool _limitAdTrackingEnabled;
    };

    AdvertisingIdClient() = delete;

    // The device's current answer; throws AdvertisingIdException when the device is set to fail.
    static Info GetAdvertisingIdInfo();

    // The device answers this identifier and limit flag from now on.
    static void SetDevice(std::string id, bool limitAdTrackingEnabled);
    // Every query fails with this message from now on.
    static void SetFailure(std::string message);
    // Back to the opted-out device.
    static void Reset();
    // Queries made since the last Reset.
    static int QueryCount();
};

} // namespace engine::sdk
