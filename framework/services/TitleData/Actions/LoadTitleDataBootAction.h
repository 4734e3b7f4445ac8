/*
 * Adapts the title data service to the boot action interface: the injected service does the work,
 * and the class adds a name and a priority.
 */
#pragma once
// Boot step: loads the title-data table from its configured source.
#include <memory>

#include "engine/di/Types.h"
#include "framework/core/Actions/IBootAction.h"
#include "framework/services/TitleData/ITitleDataService.h"

namespace Hearthkit::TitleData::Actions {

class LoadTitleDataBootAction final : public Hearthkit::Actions::IBootAction {
public:
    using Inject = engine::di::Deps<ITitleDataService>;
    explicit LoadTitleDataBootAction(std::shared_ptr<ITitleDataService> titleDataService);

    std::string Name() const override { return "LoadTitleDataBootAction"; }
    std::int32_t Priority() const override { return 79; }
    engine::Task<> Execute() override;

private:
    // Shared ownership keeps the service alive at least as long as this action.
    std::shared_ptr<ITitleDataService> _titleDataService;
};

} // namespace Hearthkit::TitleData::Actions
