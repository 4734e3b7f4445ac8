#include "app/StandIns/RunnerStandIns.h"

#include "framework/core/Logger/HKLogger.h"

namespace Tumblewick::App {

engine::Task<> StandInCutsceneService::LoadCutscene(Cutscene::CutsceneNames) { return engine::Task<>::Completed(); }

void StandInAudioService::PlaySfx(const std::string& sfxName) { Hearthkit::Logger::HKLogger::Verbose("Sound cue " + sfxName); }

} // namespace Tumblewick::App
