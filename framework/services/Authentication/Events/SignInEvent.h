#pragma once
#include <string>
#include <utility>

#include "framework/core/EventBus/IEvent.h"

namespace Hearthkit::Authentication::Events {

// The signed-in user's id, announced once at boot; the sign-in waits for every listener.
struct SignInEvent : EventBus::IEvent {
    std::string UserId;
    explicit SignInEvent(std::string userId) : UserId(std::move(userId)) {}
};

} // namespace Hearthkit::Authentication::Events
