/*
 * Supplies a cutscene service that finishes at once and a power-up service that reads its models
 * from title data. The power-ups load on whichever comes first, the level's initialized event or a
 * lookup by id, and both go through the same one-time load. That load parses the model's text,
 * gives each power-up its value object and indexes it by id. Initialize and Dispose bracket the
 * event subscription.
 */
#include "app/StandIns/RunnerStandIns.h"

#include <stdexcept>

#include "engine/content/ContentError.h"
#include "engine/content/JsonReader.h"
#include "engine/content/Resources.h"
#include "engine/di/Container.h"
#include "engine/content/EnumNames.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/services/TitleData/ITitleDataService.h"
#include "framework/services/TitleData/Loaders/BuiltInTitleDataLoader.h"
#include "framework/services/TitleData/TitleDataSettings.h"

namespace Tumblewick::App {

engine::Task<> StandInCutsceneService::LoadCutscene(Cutscene::CutsceneNames) { return engine::Task<>::Completed(); }

engine::Task<> StandInCutsceneService::PlayCutscene(Cutscene::CutsceneNames name, Cutscene::CutsceneExtraData) {
    // NameOf gives a pointer that is null when the value has no name. The number is logged then,
    // so an unnamed value 7 reads "Cutscene 7 played".
    const std::string* text = DescribeEnum(name).NameOf(name);
    Hearthkit::Logger::HKLogger::Verbose("Cutscene " + (text ? *text : std::to_string(static_cast<int>(name))) + " played");
    return engine::Task<>::Completed();
}

void StandInPowerupService::Initialize() {
    // shared_from_this needs the service to be owned by a shared_ptr already, so this cannot run
    // from a constructor. Dispose passes the same object, which is how the bus is told whom to
    // remove.
    if (_eventBus) _eventBus->AddListener<Level::Events::LevelServiceInitializedEvent>(shared_from_this());
}

void StandInPowerupService::Dispose() {
    if (_eventBus) _eventBus->RemoveListener<Level::Events::LevelServiceInitializedEvent>(shared_from_this());
}

engine::Task<> StandInPowerupService::OnEvent(Level::Events::LevelServiceInitializedEvent) {
    // The level's power-ups set up from here: title data that cannot give them fails the level.
    try {
        Load();
    } catch (...) {
        // The exception travels in the returned task, so it is met where the task is awaited and
        // is not thrown out of this call.
        return engine::Task<>::FromException(std::current_exception());
    }
    return engine::Task<>::Completed();
}

std::string StandInPowerupService::TitleDataFile() const {
    using Hearthkit::TitleData::Loaders::BuiltInTitleDataLoader;
    // Missing settings and an empty name both fall back to the built-in loader's default file
    // name. The result is used only to name the file in errors; the text itself comes from the
    // title data service.
    const std::string name = _titleDataSettings && !_titleDataSettings->TitleDataName.empty()
                                 ? _titleDataSettings->TitleDataName
                                 : std::string(BuiltInTitleDataLoader::DefaultTitleDataFileName);
    return engine::Resources::ResourceName(std::string(BuiltInTitleDataLoader::ResourcesTitleDataPath) + "/" + name);
}

// Loads on demand, so a lookup may come before the level event. An unknown id gives null, while
// title data that cannot be read throws from here.
std::shared_ptr<Title::Models::PowerupModel> StandInPowerupService::GetPowerup(const std::string& powerupId) {
    Load();
    auto found = _powerupsById.find(powerupId);
    return found == _powerupsById.end() ? nullptr : found->second;
}

void StandInPowerupService::Load() {
    if (!_loaded) {
        // The model's text is the title data's member of that name: errors name its file and path.
        constexpr const char* ModelKey = "PowerupsModel";
        engine::content::ReadContext ctx(TitleDataFile());
        auto member = ctx.Member(ModelKey);
        const std::string text = _titleData->GetFromTitleData(ModelKey);
        if (text.empty()) ctx.Fail("the title data has no PowerupsModel (missing, null or empty)");
        engine::content::Json json;
        try {
            json = engine::content::JsonReader::Parse(text, ctx.File());
        } catch (const engine::content::ContentError& error) {
            ctx.Fail(error.Problem()); // at the member, not at the root of its text
        }
        auto model = engine::content::JsonReader::Read<Title::Models::PowerupsModel>(json, ctx);
        for (auto& powerup : model.Powerups) {
            // Null entries in the list are skipped and get no value object.
            if (!powerup) continue;
            powerup->PowerupVo = std::make_shared<Title::ValueObjects::PowerupVO>(1);
            // emplace leaves an existing entry alone and returns false, so a repeated id is
            // reported and does not silently replace the first power-up.
            if (!_powerupsById.emplace(powerup->Id, powerup).second)
                throw std::invalid_argument("the title data holds the power-up " + powerup->Id + " twice");
        }
        _loaded = true;
    }
}

} // namespace Tumblewick::App
