/*
 * Holds the process clock in one mutex-guarded slot; Current hands out a shared owner, so a
 * replaced clock lives until its last reader lets go.
 */
#include "engine/time/Clock.h"

#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
std::shared_ptr<IClock>& Slot() {
    static std::shared_ptr<IClock> clock = std::make_shared<SteadyClock>();
    return clock;
}
} // namespace

std::shared_ptr<IClock> Clock::Current() {
    std::lock_guard lock(g_mutex);
    return Slot();
}

void Clock::Set(std::shared_ptr<IClock> clock) {
    std::lock_guard lock(g_mutex);
    Slot() = clock ? std::move(clock) : std::make_shared<SteadyClock>();
}

} // namespace engine
