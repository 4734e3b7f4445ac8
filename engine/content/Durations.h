#pragma once
// Checks for authored durations in seconds, for Validate hooks:
//   void Validate(const ReadContext& ctx) const { CheckDuration(ctx, "Delay", Delay); }
#include <string_view>

namespace engine::content {

class ReadContext;

// The longest duration content may author: a day.
inline constexpr double MaxDurationSeconds = 86400.0;

// ctx.Fail unless `seconds` is a finite number from `minimum` to `maximum`.
void CheckDuration(const ReadContext& ctx, std::string_view field, double seconds, double minimum = 0.0,
                   double maximum = MaxDurationSeconds);

} // namespace engine::content
