/*
 * Forwards the boot step to the title data service and declares the class as an implementation of
 * IBootAction.
 */
#include "framework/services/TitleData/Actions/LoadTitleDataBootAction.h"

#include "engine/di/Implements.h"

namespace Hearthkit::TitleData::Actions {

LoadTitleDataBootAction::LoadTitleDataBootAction(std::shared_ptr<ITitleDataService> titleDataService)
    : _titleDataService(std::move(titleDataService)) {}

// The service's own task is returned, so its failure reaches whoever awaits this step.
engine::Task<> LoadTitleDataBootAction::Execute() { return _titleDataService->InitializeTitleData(); }

} // namespace Hearthkit::TitleData::Actions

TW_DI_IMPLEMENTS(Hearthkit::Actions::IBootAction, Hearthkit::TitleData::Actions::LoadTitleDataBootAction);
