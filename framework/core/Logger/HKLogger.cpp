#include "framework/core/Logger/HKLogger.h"

#include "engine/log/Log.h"
#include "framework/core/EventBus/detail/SharedSnapshot.h"
#include "framework/core/Logger/Events/ErrorLoggedEvent.h"
#include "framework/core/Logger/Events/WarningLoggedEvent.h"

#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Hearthkit::Logger {
namespace {

struct HeldLine {
    LogLevel Level;
    std::string Text;
};

struct State {
    // Read on every call: a plain atomic pointer, so the level test is one load, one null test and
    // one comparison. Settings that were ever set are kept alive (one record per container start)
    // rather than tracking readers that may still hold a replaced one.
    std::atomic<LoggerSettings*> Settings{nullptr};
    std::mutex OwnedMutex;
    std::vector<std::shared_ptr<LoggerSettings>> OwnedSettings;
    EventBus::detail::SharedSnapshot<EventBus::IEventBus> Bus;

    // The texts logged before the settings. Settings are stored under this mutex too, so a text
    // is either held before SetSettings takes the list or written after it.
    std::mutex HeldMutex;
    bool Holding = true; // from process start until the first settings
    std::vector<HeldLine> Held;
    std::size_t NotHeld = 0;
};

constexpr int MaxDrainRounds = 8;

State& S() {
    static State* state = new State(); // never destroyed: logging may happen during exit
    return *state;
}

bool Passes(const LoggerSettings* settings, LogLevel threshold) {
    return settings && static_cast<std::int32_t>(settings->LogLevel) <= static_cast<std::int32_t>(threshold);
}

bool Passes(LogLevel threshold) {
    // acquire: pairs with the release in SetSettings, so the record's contents are visible.
    return Passes(S().Settings.load(std::memory_order_acquire), threshold);
}

// The settings in force, or null; before the first settings the text is held and null returned.
const LoggerSettings* SettingsOrHold(LogLevel level, std::string_view log) {
    State& s = S();
    if (const LoggerSettings* settings = s.Settings.load(std::memory_order_acquire)) return settings;
    std::lock_guard lock(s.HeldMutex);
    if (const LoggerSettings* settings = s.Settings.load(std::memory_order_acquire)) return settings; // set meanwhile
    if (!s.Holding) return nullptr;
    if (s.Held.size() < HKLogger::MaxHeldLines)
        s.Held.push_back({level, std::string(log)});
    else
        ++s.NotHeld;
    return nullptr;
}

void Write(LogLevel level, std::string_view log) {
    switch (level) {
        case LogLevel::Verbose: engine::Log::Verbose(log); break;
        case LogLevel::Info: engine::Log::Info(log); break;
        case LogLevel::Warning: engine::Log::Warning(log); break;
        case LogLevel::Error: engine::Log::Error(log); break;
    }
}

std::pair<std::vector<HeldLine>, std::size_t> TakeHeld(State& s) {
    return {std::exchange(s.Held, {}), std::exchange(s.NotHeld, 0)};
}

// Written in the order they were logged; null settings write every one.
void WriteHeld(const std::vector<HeldLine>& held, std::size_t notHeld, const LoggerSettings* settings) {
    for (const auto& line : held)
        if (!settings || Passes(settings, line.Level)) Write(line.Level, line.Text);
    if (notHeld > 0)
        engine::Log::Warning(std::to_string(notHeld) + " more log lines from before the logger's settings were not kept");
}

} // namespace

bool HKLogger::IsEnabled(LogLevel level) { return Passes(level); }

void HKLogger::Verbose(std::string_view log) {
    if (Passes(SettingsOrHold(LogLevel::Verbose, log), LogLevel::Verbose)) engine::Log::Verbose(log);
}

void HKLogger::Info(std::string_view log) {
    if (Passes(SettingsOrHold(LogLevel::Info, log), LogLevel::Info)) engine::Log::Info(log);
}

void HKLogger::Warning(std::string_view log) {
    if (Passes(SettingsOrHold(LogLevel::Warning, log), LogLevel::Warning)) engine::Log::Warning(log);
    if (auto bus = S().Bus.Load()) engine::Forget(bus->Dispatch(Events::WarningLoggedEvent(std::string(log))));
}

void HKLogger::Error(std::string_view log) {
    if (Passes(SettingsOrHold(LogLevel::Error, log), LogLevel::Error)) engine::Log::Error(log);
    if (auto bus = S().Bus.Load()) engine::Forget(bus->Dispatch(Events::ErrorLoggedEvent(std::string(log))));
}

void HKLogger::Exception(const std::exception_ptr& exception) {
    if (!S().Settings.load(std::memory_order_acquire)) WriteHeldLines(); // the earlier texts come first
    engine::Log::Exception(exception);
}

void HKLogger::SetSettings(std::shared_ptr<LoggerSettings> settings, std::shared_ptr<EventBus::IEventBus> eventBus) {
    State& s = S();
    LoggerSettings* raw = settings.get();
    if (settings) {
        std::lock_guard lock(s.OwnedMutex);
        s.OwnedSettings.push_back(std::move(settings));
    }
    if (!raw) {
        {
            std::lock_guard lock(s.HeldMutex);
            s.Settings.store(nullptr, std::memory_order_release);
        }
        s.Bus.Store(std::move(eventBus));
        return;
    }
    // The held texts are written before the settings are published, batch by batch outside the
    // lock (a listener of the engine's log may log again, and is held in turn): a text logged on
    // another thread meanwhile is held behind them, so each thread's texts keep their order. A few
    // rounds at most, so that a thread that never stops logging cannot hold the settings back.
    bool published = false;
    for (int round = 0; !published; ++round) {
        std::pair<std::vector<HeldLine>, std::size_t> held;
        {
            std::lock_guard lock(s.HeldMutex);
            held = TakeHeld(s);
            if ((held.first.empty() && held.second == 0) || round == MaxDrainRounds) {
                s.Holding = false;
                // release: a reader that sees the pointer also sees the record it points to.
                s.Settings.store(raw, std::memory_order_release);
                published = true;
            }
        }
        WriteHeld(held.first, held.second, raw);
    }
    s.Bus.Store(std::move(eventBus));
}

std::optional<LogLevel> HKLogger::CurrentLevel() {
    const LoggerSettings* settings = S().Settings.load(std::memory_order_acquire);
    if (!settings) return std::nullopt;
    return settings->LogLevel;
}

void HKLogger::WriteHeldLines() {
    State& s = S();
    std::pair<std::vector<HeldLine>, std::size_t> held;
    {
        std::lock_guard lock(s.HeldMutex);
        held = TakeHeld(s);
    }
    WriteHeld(held.first, held.second, nullptr);
}

void HKLogger::HoldUntilSettings() {
    State& s = S();
    std::lock_guard lock(s.HeldMutex);
    s.Holding = true;
    TakeHeld(s);
}

} // namespace Hearthkit::Logger
