#pragma once
// Marker of every event type the bus carries. A type that derives from IEvent alone is a value
// event: the bus copies it once for the dispatch and again for each listener call, so a listener
// that changes its copy changes nothing that the sender or another listener sees.
// No event type derives from another event type.

namespace Hearthkit::EventBus {

struct IEvent {};

} // namespace Hearthkit::EventBus
