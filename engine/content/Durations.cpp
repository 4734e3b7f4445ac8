/*
 * Range checks for authored durations: a value inside the closed range passes silently, and one
 * outside it is reported through the context at a path made from the field name, with the list
 * index appended for an element.
 */
#include "engine/content/Durations.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/content/JsonPath.h"
#include "engine/content/ReadContext.h"

namespace engine::content {

namespace {

bool InRange(double seconds, double minimum, double maximum) {
    // Both bounds are inclusive, so 0 and 86400 pass with the defaults. The finite test still
    // matters when a caller passes an infinite maximum.
    return std::isfinite(seconds) && seconds >= minimum && seconds <= maximum;
}

} // namespace

void CheckDuration(const ReadContext& ctx, std::string_view field, double seconds, double minimum, double maximum) {
    if (InRange(seconds, minimum, maximum)) return;
    ctx.FailAt(JsonPath::MemberSegment(field),
               fmt::format("{} must be from {} to {} seconds, got {}", field, minimum, maximum, seconds));
}

void CheckDurationAt(const ReadContext& ctx, std::string_view field, std::size_t index, double seconds, double minimum,
                     double maximum) {
    if (InRange(seconds, minimum, maximum)) return;
    ctx.FailAt(JsonPath::MemberSegment(field) + JsonPath::IndexSegment(index),
               fmt::format("{}[{}] must be from {} to {} seconds, got {}", field, index, minimum, maximum, seconds));
}

} // namespace engine::content
