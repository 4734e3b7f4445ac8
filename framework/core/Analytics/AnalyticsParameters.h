#pragma once
// Analytics parameter dictionaries: text keys to values, enumerated in insertion order.
#include "engine/base/OrderedMap.h"

#include <cstdint>
#include <string>
#include <variant>

namespace Hearthkit::Analytics {

using AnalyticsValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string>;
using AnalyticsParameters = engine::OrderedMap<std::string, AnalyticsValue>;

} // namespace Hearthkit::Analytics
