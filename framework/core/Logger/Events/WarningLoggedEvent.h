#pragma once
#include "framework/core/EventBus/IEvent.h"

#include <string>
#include <utility>

namespace Hearthkit::Logger::Events {

// Announces a warning given to HKLogger::Warning; Message is exactly its text.
struct WarningLoggedEvent : EventBus::IEvent {
    std::string Message;
    explicit WarningLoggedEvent(std::string message) : Message(std::move(message)) {}
};

} // namespace Hearthkit::Logger::Events
