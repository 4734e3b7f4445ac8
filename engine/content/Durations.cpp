#include "engine/content/Durations.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/content/ReadContext.h"

namespace engine::content {

void CheckDuration(const ReadContext& ctx, std::string_view field, double seconds, double minimum, double maximum) {
    if (std::isfinite(seconds) && seconds >= minimum && seconds <= maximum) return;
    ctx.Fail(fmt::format("{} must be from {} to {} seconds, got {}", field, minimum, maximum, seconds));
}

} // namespace engine::content
