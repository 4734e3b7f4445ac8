/*
 * Maps the authored "LogLevel" entry to the settings' single field and registers the type for
 * content loading.
 */
#include "framework/core/Logger/LoggerSettings.h"

#include "engine/content/Registration.h"

namespace Hearthkit::Logger {

void LoggerSettings::Describe(engine::content::Fields<LoggerSettings>& fields) {
    fields.Field("LogLevel", &LoggerSettings::LogLevel);
}

TW_REGISTER_TYPE(LoggerSettings);

} // namespace Hearthkit::Logger
