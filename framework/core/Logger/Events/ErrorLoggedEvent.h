#pragma once
#include "framework/core/EventBus/IEvent.h"

#include <string>
#include <utility>

namespace Hearthkit::Logger::Events {

// Announces an error given to HKLogger::Error; Message is exactly its text.
struct ErrorLoggedEvent : EventBus::IEvent {
    std::string Message;
    explicit ErrorLoggedEvent(std::string message) : Message(std::move(message)) {}
};

} // namespace Hearthkit::Logger::Events
