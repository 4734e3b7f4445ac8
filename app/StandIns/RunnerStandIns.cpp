#include "app/StandIns/RunnerStandIns.h"

#include <stdexcept>

#include "engine/content/JsonReader.h"
#include "engine/di/Container.h"
#include "engine/content/EnumNames.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/services/TitleData/ITitleDataService.h"

namespace Tumblewick::App {

engine::Task<> StandInCutsceneService::LoadCutscene(Cutscene::CutsceneNames) { return engine::Task<>::Completed(); }

engine::Task<> StandInCutsceneService::PlayCutscene(Cutscene::CutsceneNames name, Cutscene::CutsceneExtraData) {
    const std::string* text = DescribeEnum(name).NameOf(name);
    Hearthkit::Logger::HKLogger::Verbose("Cutscene " + (text ? *text : std::to_string(static_cast<int>(name))) + " played");
    return engine::Task<>::Completed();
}

void StandInPowerupService::Initialize() {
    if (_eventBus) _eventBus->AddListener<Level::Events::LevelServiceInitializedEvent>(shared_from_this());
}

void StandInPowerupService::Dispose() {
    if (_eventBus) _eventBus->RemoveListener<Level::Events::LevelServiceInitializedEvent>(shared_from_this());
}

engine::Task<> StandInPowerupService::OnEvent(Level::Events::LevelServiceInitializedEvent) {
    // Only a head start: title data that is missing or wrong is reported by the call that needs it.
    try {
        Load();
    } catch (...) {
    }
    return engine::Task<>::Completed();
}

std::shared_ptr<Title::Models::PowerupModel> StandInPowerupService::GetPowerup(const std::string& powerupId) {
    Load();
    auto found = _powerupsById.find(powerupId);
    return found == _powerupsById.end() ? nullptr : found->second;
}

void StandInPowerupService::Load() {
    if (!_loaded) {
        auto model = engine::content::JsonReader::ReadText<Title::Models::PowerupsModel>(_titleData->GetFromTitleData("PowerupsModel"));
        for (auto& powerup : model.Powerups) {
            if (!powerup) continue;
            powerup->PowerupVo = std::make_shared<Title::ValueObjects::PowerupVO>(1);
            if (!_powerupsById.emplace(powerup->Id, powerup).second)
                throw std::invalid_argument("the title data holds the power-up " + powerup->Id + " twice");
        }
        _loaded = true;
    }
}

void StandInAudioService::PlaySfx(const std::string& sfxName) {
    // Called on every pickup: the line is built only when it would be written.
    if (!Hearthkit::Logger::HKLogger::IsEnabled(Hearthkit::Logger::LogLevel::Verbose)) return;
    Hearthkit::Logger::HKLogger::Verbose("Sound cue " + sfxName);
}

} // namespace Tumblewick::App
