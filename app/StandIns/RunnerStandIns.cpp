#include "app/StandIns/RunnerStandIns.h"

#include <algorithm>

#include "framework/core/Logger/HKLogger.h"

namespace Tumblewick::App {

engine::Task<> StandInCutsceneService::LoadCutscene(Cutscene::CutsceneNames) { return engine::Task<>::Completed(); }

void StandInAudioService::PlaySfx(const std::string& sfxName) { Hearthkit::Logger::HKLogger::Verbose("Sound cue " + sfxName); }

void StandInCameraService::AddCameraEffect(Gameplay::Camera::VirtualCameraType type) {
    if (std::find(_shown.begin(), _shown.end(), type) == _shown.end()) _shown.push_back(type);
}

void StandInCameraService::RemoveCameraEffect(Gameplay::Camera::VirtualCameraType type) {
    if (auto it = std::find(_shown.begin(), _shown.end(), type); it != _shown.end()) _shown.erase(it);
}

} // namespace Tumblewick::App
