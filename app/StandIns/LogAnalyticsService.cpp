/*
 * Turns analytics calls into log lines at Verbose level and sends nothing anywhere else. Event
 * parameters and user properties go through one formatter, so a value reads the same in both. The
 * service keeps no state, so its calls need no particular order, and the time-spent update, which
 * writes nothing, has nothing to add up.
 */
#include "app/StandIns/LogAnalyticsService.h"

#include "framework/core/Logger/HKLogger.h"

#include <fmt/format.h>

namespace Tumblewick::App {

using Hearthkit::Logger::HKLogger;

namespace {
// Strings are quoted so that the text "3" can be told from the number 3, and booleans become the
// words true and false. The choice is made with if constexpr because the visitor is compiled once
// for each alternative, and a branch such as the quoting one would not compile for a number.
std::string ToText(const Hearthkit::Analytics::AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                return "\"" + v + "\"";
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "true" : "false";
            else
                return fmt::format("{}", v);
        },
        value);
}
} // namespace

// Builds the line piece by piece, with a comma before each pair but the first. An event start with
// level 3 and mode hard gives: Analytics event start {level: 3, mode: "hard"}. With null or empty
// parameters the braces are left out and the line ends after the name.
std::string LogAnalyticsService::Describe(const std::string& eventName, const Hearthkit::Analytics::AnalyticsParameters* eventData) {
    std::string text = "Analytics event " + eventName;
    if (eventData && eventData->Count() > 0) {
        text += " {";
        bool first = true;
        for (const auto& [key, value] : *eventData) {
            text += (first ? "" : ", ") + key + ": " + ToText(value);
            first = false;
        }
        text += "}";
    }
    return text;
}

void LogAnalyticsService::BeginInitialization() { HKLogger::Verbose("Analytics: begin initialization"); }
void LogAnalyticsService::CompleteInitialization() { HKLogger::Verbose("Analytics: complete initialization"); }
void LogAnalyticsService::LogEvent(const std::string& eventName, const Hearthkit::Analytics::AnalyticsParameters* eventData) {
    // Sent during runs: the text is built only when it would be written.
    if (!HKLogger::IsEnabled(Hearthkit::Logger::LogLevel::Verbose)) return;
    HKLogger::Verbose(Describe(eventName, eventData));
}
void LogAnalyticsService::LogRevenue(const std::string& productId, int amount, double price) {
    HKLogger::Verbose(fmt::format("Analytics revenue {0} x{1} at {2}", productId, amount, price));
}
void LogAnalyticsService::OnApplicationQuit() { HKLogger::Verbose("Analytics: application quit"); }
void LogAnalyticsService::PauseSession() { HKLogger::Verbose("Analytics: session paused"); }
void LogAnalyticsService::ResumeSession() { HKLogger::Verbose("Analytics: session resumed"); }
void LogAnalyticsService::SetCoppaControl(bool enabled) { HKLogger::Verbose(fmt::format("Analytics: COPPA control {0}", enabled)); }
void LogAnalyticsService::SetUserConsent(bool consent) { HKLogger::Verbose(fmt::format("Analytics: user consent {0}", consent)); }
void LogAnalyticsService::SetUserId(const std::string& userId) { HKLogger::Verbose("Analytics: user id " + userId); }
void LogAnalyticsService::SetUserProperty(const std::string& userPropertyName, const Hearthkit::Analytics::AnalyticsValue& userPropertyValue) {
    HKLogger::Verbose("Analytics user property " + userPropertyName + " = " + ToText(userPropertyValue));
}
void LogAnalyticsService::UpdateTimeSpentInGame(float) {}

} // namespace Tumblewick::App
