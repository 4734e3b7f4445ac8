#pragma once
// The system's logger: writes finished texts to the engine's log, drops those below the configured
// level, and announces every warning and error on the bus. Callable from any thread; reports no
// failure to its caller.
//
// From process start until SetSettings first installs settings, Verbose, Info, Warning and Error
// hold their texts (up to MaxHeldLines) instead of dropping them: the content read while the
// container is built logs its warnings before the settings exist. SetSettings writes the held texts, in order, through the
// level test of the settings it installs; WriteHeldLines writes them all when the settings will not
// come (a boot that failed first), and so does an Exception logged before them, which would else
// come out ahead of them. Held texts are written, not announced: the bus is not there yet.
//
// The settings and the bus are written on the main thread when the container starts and read from
// whatever thread logs (the engine's log listener may run on any thread), so both are read without
// a data race; the logger shares ownership of both, so a log call during shutdown finds them alive.
#include "framework/core/EventBus/IEventBus.h"
#include "framework/core/Logger/LoggerSettings.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

namespace Hearthkit::Logger {

class HKLogger {
public:
    HKLogger() = delete;

    static void Verbose(std::string_view log);
    // Whether a text at `level` would be written: callers on hot paths test it before they build one.
    // False before the settings, so such texts are not held.
    static bool IsEnabled(LogLevel level);
    static void Info(std::string_view log);
    // Also dispatches WarningLoggedEvent once the bus is set, whatever the level; the task is dropped.
    static void Warning(std::string_view log);
    // Also dispatches ErrorLoggedEvent once the bus is set, whatever the level; the task is dropped.
    static void Error(std::string_view log);
    // Always writes; no level test, no event. Before the settings, the held texts are written first.
    static void Exception(const std::exception_ptr& exception);
    template <class E>
        requires(!std::is_same_v<std::decay_t<E>, std::exception_ptr>)
    static void Exception(const E& exception) {
        Exception(std::make_exception_ptr(exception));
    }

    // Stores the settings, then the bus. Checks neither. Settings (not null) then write the held
    // texts that pass their level; null settings make the logger hold texts again.
    static void SetSettings(std::shared_ptr<LoggerSettings> settings, std::shared_ptr<EventBus::IEventBus> eventBus);

    // The level in force, or none before the settings.
    static std::optional<LogLevel> CurrentLevel();

    // Writes every held text to the engine's log whatever its level (none is known), in order.
    static void WriteHeldLines();

    // Holds the texts logged while there are no settings, as from process start, until the next
    // settings; drops what was held. (Only the first settings of a process end the holding: a
    // logger whose settings were taken away again drops its texts.)
    static void HoldUntilSettings();

    // The most texts held before the settings; later ones are counted, and the count is written
    // with the held texts.
    static constexpr std::size_t MaxHeldLines = 4096;
};

} // namespace Hearthkit::Logger
