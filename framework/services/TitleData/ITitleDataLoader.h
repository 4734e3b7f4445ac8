#pragma once
// One source of the title-data table, bound under a fixed id.
#include <cstdint>
#include <memory>

#include "engine/tasks/Task.h"
#include "framework/services/TitleData/TitleDataModel.h"

namespace Hearthkit::TitleData {

class ITitleDataLoader {
public:
    virtual ~ITitleDataLoader() = default;
    // -1 for no version.
    virtual engine::Task<std::int32_t> GetTitleDataVersion() = 0;
    virtual engine::Task<std::shared_ptr<TitleDataModel>> LoadTitleData() = 0;
};

} // namespace Hearthkit::TitleData
