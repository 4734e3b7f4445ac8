#include "game/screens/Cutscene/CutsceneController.h"

#include <fmt/format.h>

#include "engine/content/Serialization.h"
#include "engine/core/ComponentTypes.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/render/SequencePlayer.h"
#include "framework/core/Logger/HKLogger.h"
#include "game/screens/Cutscene/CutsceneConfiguration.h"

namespace Tumblewick::Cutscene {

void CutsceneController::Awake() {
    if (_cutsceneService) _cutsceneService->RegisterCutsceneController(_cutsceneName, SharedAs<ICutsceneController>());
}

engine::Task<> CutsceneController::PlayCutscene(std::shared_ptr<const CutsceneConfiguration> configuration, CutsceneExtraData) {
    const CutsceneNames name = configuration ? configuration->Name : _cutsceneName;
    const std::string* text = DescribeEnum(name).NameOf(name);
    Hearthkit::Logger::HKLogger::Warning(fmt::format("Cutscene {0} does not override PlayCutscene, so it will do nothing!",
                                                     text ? *text : std::to_string(static_cast<int>(name))));
    return engine::Task<>::Completed();
}

void CutsceneController::Describe(engine::content::Fields<CutsceneController>& f) {
    f.Base<engine::Component>();
    f.Field("CutsceneName", &CutsceneController::_cutsceneName);
    f.Field("SequencePlayer", &CutsceneController::_sequencePlayer);
}

} // namespace Tumblewick::Cutscene

TW_REGISTER_COMPONENT(Tumblewick::Cutscene::CutsceneController);
TW_DI_INJECTABLE(Tumblewick::Cutscene::CutsceneController);
