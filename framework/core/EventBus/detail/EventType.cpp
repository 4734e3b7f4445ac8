#include "framework/core/EventBus/detail/EventType.h"

#include <atomic>

namespace Hearthkit::EventBus::detail {

EventTypeId NextEventTypeId() noexcept {
    static std::atomic<EventTypeId> next{0};
    // Only uniqueness matters; the static local in EventTypeOf publishes the value.
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace Hearthkit::EventBus::detail
