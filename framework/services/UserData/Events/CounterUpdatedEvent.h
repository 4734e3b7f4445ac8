#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "framework/core/EventBus/IEvent.h"

namespace Hearthkit::UserData::Events {

// Sent, without waiting, on every SetCounter of the user data, also when the value is unchanged.
struct CounterUpdatedEvent : EventBus::IEvent {
    std::string ContentId;
    std::string Key;
    std::int32_t Value{};

    CounterUpdatedEvent(std::string contentId, std::string key, std::int32_t value)
        : ContentId(std::move(contentId)), Key(std::move(key)), Value(std::move(value)) {}
};

} // namespace Hearthkit::UserData::Events
