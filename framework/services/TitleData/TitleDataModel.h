#pragma once
// The title-data table: named values, each a text (as a rule the JSON text of one model).
#include <optional>
#include <string>

#include "engine/base/OrderedMap.h"

namespace Hearthkit::TitleData {

using TitleDataTable = engine::OrderedMap<std::string, std::string>;

class TitleDataModel {
public:
    // Empty at construction; none for a cached table whose file was missing.
    std::optional<TitleDataTable> Data = TitleDataTable{};
};

} // namespace Hearthkit::TitleData
