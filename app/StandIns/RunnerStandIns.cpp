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

void StandInAudioService::PlaySfx(const std::string& sfxName) {
    // Called on every pickup: the line is built only when it would be written.
    if (!Hearthkit::Logger::HKLogger::IsEnabled(Hearthkit::Logger::LogLevel::Verbose)) return;
    Hearthkit::Logger::HKLogger::Verbose("Sound cue " + sfxName);
}

} // namespace Tumblewick::App
