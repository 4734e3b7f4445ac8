#include "app/StandIns/RunnerStandIns.h"

#include "framework/core/Logger/HKLogger.h"
#include "game/runner/Level/Data/CollectableData.h"

namespace Tumblewick::App {

engine::Task<> StandInCutsceneService::LoadCutscene(Cutscene::CutsceneNames) { return engine::Task<>::Completed(); }

void StandInAudioService::PlaySfx(const std::string& sfxName) { Hearthkit::Logger::HKLogger::Verbose("Sound cue " + sfxName); }

void StandInGameActionService::StartCollectableActions(const std::shared_ptr<Level::Data::CollectableData>& collectableData) {
    if (collectableData && collectableData->GameAction()) _actionsToStart.push_back(collectableData->GameAction());
}

} // namespace Tumblewick::App
