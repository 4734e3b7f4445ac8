#pragma once
// The system's logger: writes finished texts to the engine's log, drops those below the configured
// level, and announces every warning and error on the bus. Until SetSettings has been called only
// Exception writes anything. Callable from any thread; reports no failure to its caller.
//
// The settings and the bus are written on the main thread when the container starts and read from
// whatever thread logs (the engine's log listener may run on any thread), so both are read without
// a data race; the logger shares ownership of both, so a log call during shutdown finds them alive.
#include "framework/core/EventBus/IEventBus.h"
#include "framework/core/Logger/LoggerSettings.h"

#include <exception>
#include <memory>
#include <string_view>
#include <type_traits>

namespace Hearthkit::Logger {

class HKLogger {
public:
    HKLogger() = delete;

    static void Verbose(std::string_view log);
    // Whether a text at `level` would be written: callers on hot paths test it before they build one.
    static bool IsEnabled(LogLevel level);
    static void Info(std::string_view log);
    // Also dispatches WarningLoggedEvent once the bus is set, whatever the level; the task is dropped.
    static void Warning(std::string_view log);
    // Also dispatches ErrorLoggedEvent once the bus is set, whatever the level; the task is dropped.
    static void Error(std::string_view log);
    // Always writes; no level test, no event.
    static void Exception(const std::exception_ptr& exception);
    template <class E>
        requires(!std::is_same_v<std::decay_t<E>, std::exception_ptr>)
    static void Exception(const E& exception) {
        Exception(std::make_exception_ptr(exception));
    }

    // Stores the settings, then the bus. Checks neither.
    static void SetSettings(std::shared_ptr<LoggerSettings> settings, std::shared_ptr<EventBus::IEventBus> eventBus);
};

} // namespace Hearthkit::Logger
