#pragma once
#include "engine/content/EnumNames.h"

#include <cstdint>

namespace Hearthkit::Logger {

// The lowest level that is written. There is no member for 0 and none that switches logging off.
enum class LogLevel : std::int32_t { Verbose = 1, Info = 2, Warning = 3, Error = 4 };
TW_ENUM(LogLevel, Verbose, Info, Warning, Error);

} // namespace Hearthkit::Logger
