/*
 * Turns a problem into a message that carries the file and the path of the value. Fail throws it,
 * which ends the caller's check at once; Warn logs it and returns, so the caller carries on.
 */
#include "game/runner/Level/Data/ContentChecks.h"

#include "engine/content/ContentError.h"
#include "framework/core/Logger/HKLogger.h"

#include <fmt/format.h>

namespace Tumblewick::Level::Data::ContentChecks {

void Fail(const engine::content::ReadContext& ctx, std::string_view subPath, std::string_view problem) {
    throw engine::content::ContentError(ctx.File(), ctx.Path() + std::string(subPath), std::string(problem));
}

void Warn(const engine::content::ReadContext& ctx, std::string_view subPath, std::string_view problem) {
    Hearthkit::Logger::HKLogger::Warning(ctx.File() + ": " + ctx.Path() + std::string(subPath) + ": " + std::string(problem));
}

// The leading dot lets the result be appended to a path or to another result: Obstacles and 2 give
// .Obstacles[2].
std::string IndexPath(std::string_view member, std::size_t index) {
    return fmt::format(".{}[{}]", member, index);
}

void CheckRange(const engine::content::ReadContext& ctx, std::string_view subPath, std::string_view what, long long value,
                long long minimum, long long maximum) {
    if (value >= minimum && value <= maximum) return;
    Fail(ctx, subPath, fmt::format("{} must be from {} to {}, got {}", what, minimum, maximum, value));
}

} // namespace Tumblewick::Level::Data::ContentChecks
