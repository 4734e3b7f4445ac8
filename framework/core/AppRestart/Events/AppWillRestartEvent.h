#pragma once
#include "framework/core/EventBus/IEvent.h"

namespace Hearthkit::AppRestart::Events {

// Announced before a restart; the restart waits for its listeners.
struct AppWillRestartEvent : EventBus::IEvent {};

} // namespace Hearthkit::AppRestart::Events
