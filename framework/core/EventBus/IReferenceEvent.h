#pragma once
// Marker of reference events: the sender creates one object per dispatch and passes it as
// std::shared_ptr<T>; every listener receives that same object, so a field one listener sets is
// seen by the listeners after it and by the sender.
#include "framework/core/EventBus/IEvent.h"

namespace Hearthkit::EventBus {

struct IReferenceEvent : IEvent {};

} // namespace Hearthkit::EventBus
