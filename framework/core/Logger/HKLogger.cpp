#include "framework/core/Logger/HKLogger.h"

#include "engine/log/Log.h"
#include "framework/core/EventBus/detail/SharedSnapshot.h"
#include "framework/core/Logger/Events/ErrorLoggedEvent.h"
#include "framework/core/Logger/Events/WarningLoggedEvent.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace Hearthkit::Logger {
namespace {

struct State {
    // Read on every call: a plain atomic pointer, so the level test is one load, one null test and
    // one comparison. Settings that were ever set are kept alive (one record per container start)
    // rather than tracking readers that may still hold a replaced one.
    std::atomic<LoggerSettings*> Settings{nullptr};
    std::mutex OwnedMutex;
    std::vector<std::shared_ptr<LoggerSettings>> OwnedSettings;
    EventBus::detail::SharedSnapshot<EventBus::IEventBus> Bus;
};

State& S() {
    static State* state = new State(); // never destroyed: logging may happen during exit
    return *state;
}

bool Passes(LogLevel threshold) {
    // acquire: pairs with the release in SetSettings, so the record's contents are visible.
    const LoggerSettings* settings = S().Settings.load(std::memory_order_acquire);
    return settings && static_cast<std::int32_t>(settings->LogLevel) <= static_cast<std::int32_t>(threshold);
}

} // namespace

bool HKLogger::IsEnabled(LogLevel level) { return Passes(level); }

void HKLogger::Verbose(std::string_view log) {
    if (Passes(LogLevel::Verbose)) engine::Log::Info(log);
}

void HKLogger::Info(std::string_view log) {
    if (Passes(LogLevel::Info)) engine::Log::Info(log);
}

void HKLogger::Warning(std::string_view log) {
    if (Passes(LogLevel::Warning)) engine::Log::Warning(log);
    if (auto bus = S().Bus.Load()) engine::Forget(bus->Dispatch(Events::WarningLoggedEvent(std::string(log))));
}

void HKLogger::Error(std::string_view log) {
    if (Passes(LogLevel::Error)) engine::Log::Error(log);
    if (auto bus = S().Bus.Load()) engine::Forget(bus->Dispatch(Events::ErrorLoggedEvent(std::string(log))));
}

void HKLogger::Exception(const std::exception_ptr& exception) { engine::Log::Exception(exception); }

void HKLogger::SetSettings(std::shared_ptr<LoggerSettings> settings, std::shared_ptr<EventBus::IEventBus> eventBus) {
    State& s = S();
    LoggerSettings* raw = settings.get();
    if (settings) {
        std::lock_guard lock(s.OwnedMutex);
        s.OwnedSettings.push_back(std::move(settings));
    }
    // release: a reader that sees the pointer also sees the record it points to.
    s.Settings.store(raw, std::memory_order_release);
    s.Bus.Store(std::move(eventBus));
}

} // namespace Hearthkit::Logger
