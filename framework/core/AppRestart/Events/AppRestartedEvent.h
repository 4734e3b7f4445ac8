#pragma once
#include "framework/core/EventBus/IEvent.h"

namespace Hearthkit::AppRestart::Events {

// Announced once the boot scene has been requested in place of every open scene.
struct AppRestartedEvent : EventBus::IEvent {};

} // namespace Hearthkit::AppRestart::Events
