#pragma once
// The logger's settings, authored inside the logger's installer asset.
#include "engine/content/Fields.h"
#include "framework/core/Logger/LogLevel.h"

namespace Hearthkit::Logger {

class LoggerSettings {
public:
    Logger::LogLevel LogLevel = Logger::LogLevel::Verbose;

    static void Describe(engine::content::Fields<LoggerSettings>& fields);
};

} // namespace Hearthkit::Logger
