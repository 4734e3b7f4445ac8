#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "framework/core/EventBus/IEvent.h"

namespace Hearthkit::UserData::Events {

// Sent, without waiting, on every SetFlag of the user data, also when the value is unchanged.
struct FlagUpdatedEvent : EventBus::IEvent {
    std::string ContentId;
    std::string Key;
    bool Value{};

    FlagUpdatedEvent(std::string contentId, std::string key, bool value)
        : ContentId(std::move(contentId)), Key(std::move(key)), Value(std::move(value)) {}
};

} // namespace Hearthkit::UserData::Events
