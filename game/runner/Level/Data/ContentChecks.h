#pragma once
// Load checks of level data: errors and warnings naming the file and the JSON path, below the
// object being checked when a sub-path is given (".Obstacles[2].GridPosition").
#include <string>
#include <string_view>

#include "engine/content/ReadContext.h"

namespace Tumblewick::Level::Data::ContentChecks {

[[noreturn]] void Fail(const engine::content::ReadContext& ctx, std::string_view subPath, std::string_view problem);
void Warn(const engine::content::ReadContext& ctx, std::string_view subPath, std::string_view problem);
// "[index]".
std::string IndexPath(std::string_view member, std::size_t index);
// Fails at subPath unless minimum <= value <= maximum: "<what> must be from <minimum> to <maximum>, got <value>".
void CheckRange(const engine::content::ReadContext& ctx, std::string_view subPath, std::string_view what, long long value,
                long long minimum, long long maximum);

} // namespace Tumblewick::Level::Data::ContentChecks
