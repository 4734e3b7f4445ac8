/*
 * Carries a user's id and new signed-in state to event bus listeners; the service dispatches it
 * without waiting for them.
 */
#pragma once
#include <string>
#include <utility>

#include "framework/core/EventBus/IEvent.h"

namespace Hearthkit::Authentication::Events {

struct UserStateChangedEvent : EventBus::IEvent {
    bool SignedIn = false;
    std::string UserId;
    UserStateChangedEvent(std::string userId, bool signedIn) : SignedIn(signedIn), UserId(std::move(userId)) {}
};

} // namespace Hearthkit::Authentication::Events
