#include "app/StandIns/RunnerStandIns.h"

#include "engine/content/EnumNames.h"
#include "framework/core/Logger/HKLogger.h"

namespace Tumblewick::App {

engine::Task<> StandInCutsceneService::LoadCutscene(Cutscene::CutsceneNames) { return engine::Task<>::Completed(); }

engine::Task<> StandInCutsceneService::PlayCutscene(Cutscene::CutsceneNames name, Cutscene::CutsceneExtraData) {
    const std::string* text = DescribeEnum(name).NameOf(name);
    Hearthkit::Logger::HKLogger::Verbose("Cutscene " + (text ? *text : std::to_string(static_cast<int>(name))) + " played");
    return engine::Task<>::Completed();
}

} // namespace Tumblewick::App
