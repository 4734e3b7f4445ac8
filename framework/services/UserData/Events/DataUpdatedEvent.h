#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "framework/core/EventBus/IEvent.h"

namespace Hearthkit::UserData::Events {

// Sent, without waiting, on every SetData of the user data, also when the value is unchanged.
struct DataUpdatedEvent : EventBus::IEvent {
    std::string ContentId;
    std::string Key;
    std::string Value{};

    DataUpdatedEvent(std::string contentId, std::string key, std::string value)
        : ContentId(std::move(contentId)), Key(std::move(key)), Value(std::move(value)) {}
};

} // namespace Hearthkit::UserData::Events
