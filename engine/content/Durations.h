#pragma once
// Checks for authored durations in seconds, for Validate hooks:
//   void Validate(const ReadContext& ctx) const { CheckDuration(ctx, "Delay", Delay); }
#include <cstddef>
#include <string_view>

namespace engine::content {

class ReadContext;

// The longest duration content may author: a day.
inline constexpr double MaxDurationSeconds = 86400.0;

// Fails at the field's own path ("$.Settings.Delay") unless `seconds` is a finite number from
// `minimum` to `maximum`.
void CheckDuration(const ReadContext& ctx, std::string_view field, double seconds, double minimum = 0.0,
                   double maximum = MaxDurationSeconds);
// The same for one element of a list of durations, failing at "$.Settings.Delays[2]".
void CheckDurationAt(const ReadContext& ctx, std::string_view field, std::size_t index, double seconds, double minimum = 0.0,
                     double maximum = MaxDurationSeconds);

} // namespace engine::content
