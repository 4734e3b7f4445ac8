/*
 * Runs the callbacks stored for a pointer event and counts them.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/log/Log.h"

namespace engine {

int EventTrigger::Send(EventTriggerType type) {
    int ran = 0;
    // A copy, so callbacks may add or remove entries while the loop runs.
    auto snapshot = Triggers;
    for (auto& entry : snapshot) {
        if (entry.EventId != type) continue;
        for (auto& callback : entry.Callbacks) {
            if (!callback) continue;
            try {
                callback();
            } catch (...) {
                Log::Exception(std::current_exception());
            }
            // A callback that threw counts too; empty ones do not.
            ++ran;
        }
    }
    return ran;
}

TW_REGISTER_COMPONENT(EventTrigger);

} // namespace engine
