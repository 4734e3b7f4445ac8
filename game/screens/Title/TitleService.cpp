/*
 * Serves balancing values from typed models that are built out of title data text on first use.
 * The public getters go through GetModelFromTitleData, which tries the cache, fetches the text
 * stored under the model's name, parses it, runs the Check overload for that type and only then
 * caches the result. A failure at any step leaves by exception before the cache is touched. The
 * cache takes no lock, so calls must not overlap on several threads.
 */
#include "game/screens/Title/TitleService.h"

#include <unordered_set>

#include "engine/content/ContentError.h"
#include "engine/content/JsonReader.h"
#include "engine/content/Resources.h"
#include "framework/services/TitleData/ITitleDataService.h"
#include "framework/services/TitleData/Loaders/BuiltInTitleDataLoader.h"
#include "framework/services/TitleData/TitleDataSettings.h"
#include "game/services/Title/Models/LevelModel.h"
#include "game/services/Title/Models/ReviveModel.h"

namespace Tumblewick::Title {

namespace {

// GetModelFromTitleData calls Check for whichever model it reads, so a model without rules still
// needs an overload.
void Check(const Models::LevelModel&, engine::content::ReadContext&) {}
void Check(const Models::ReviveModel&, engine::content::ReadContext&) {}

// The upgrade bar divides by MaxLevel, and the power-up service keys its models by id.
void Check(const Models::PowerupsModel& model, engine::content::ReadContext& ctx) {
    if (model.MaxLevel < 1) {
        auto at = ctx.Member("MaxLevel");
        ctx.Fail("PowerupsModel needs a MaxLevel of at least 1, got " + std::to_string(model.MaxLevel));
    }
    // Held through the loop so that an error inside it is placed under Powerups and then the
    // entry's index.
    auto powerups = ctx.Member("Powerups");
    std::unordered_set<std::string> ids;
    for (std::size_t i = 0; i < model.Powerups.size(); ++i) {
        auto at = ctx.Index(i);
        // The null test comes first because the next line reads Id through the pointer.
        if (!model.Powerups[i]) ctx.Fail("PowerupsModel holds no power-up here");
        // insert reports false for an id already in the set: with gloves, rocket, gloves it fails
        // at index 2.
        if (!ids.insert(model.Powerups[i]->Id).second) ctx.Fail("PowerupsModel holds the power-up \"" + model.Powerups[i]->Id + "\" twice");
    }
}

} // namespace

TitleService::TitleService(std::shared_ptr<Hearthkit::TitleData::ITitleDataService> titleDataService,
                           std::shared_ptr<Hearthkit::TitleData::TitleDataSettings> titleDataSettings)
    : _titleDataService(std::move(titleDataService)), _titleDataSettings(std::move(titleDataSettings)) {}

int TitleService::GetAmountOfLevelsInGame() { return GetModelFromTitleData<Models::LevelModel>()->AmountLevels; }

int TitleService::GetFreeReviveMaxLevel() { return GetModelFromTitleData<Models::ReviveModel>()->FreeReviveMaxLevel; }

std::shared_ptr<Models::PowerupsModel> TitleService::GetPowerupModels() { return GetModelFromTitleData<Models::PowerupsModel>(); }

int TitleService::GetReviveTimeDuration() { return GetModelFromTitleData<Models::ReviveModel>()->ReviveTime; }

std::string TitleService::TitleDataFile() const {
    using Hearthkit::TitleData::Loaders::BuiltInTitleDataLoader;
    // The settings are optional: a null pointer or an empty name both lead to the loader's default
    // file name.
    const std::string name = _titleDataSettings && !_titleDataSettings->TitleDataName.empty()
                                 ? _titleDataSettings->TitleDataName
                                 : std::string(BuiltInTitleDataLoader::DefaultTitleDataFileName);
    return engine::Resources::ResourceName(std::string(BuiltInTitleDataLoader::ResourcesTitleDataPath) + "/" + name);
}

template <class T>
std::shared_ptr<T> TitleService::GetModelFromTitleData() {
    const std::string name = T::ModelName;
    // The cast needs the exact stored type, which holds as long as no two model types share a
    // ModelName.
    if (auto cached = _cachedModels.find(name); cached != _cachedModels.end()) return std::any_cast<std::shared_ptr<T>>(cached->second);

    // Fails before the title data is loaded, with the title data's own error.
    const std::string text = _titleDataService->GetFromTitleData(name);
    // The model's text is the title data's member of that name: errors name its file and path.
    engine::content::ReadContext ctx(TitleDataFile());
    auto member = ctx.Member(name);
    // Tested before parsing, so an absent model is reported as such and not as a JSON syntax
    // error.
    if (text.empty()) ctx.Fail("the title data has no " + name + " (missing, null or empty)");
    engine::content::Json json;
    try {
        json = engine::content::JsonReader::Parse(text, ctx.File());
    } catch (const engine::content::ContentError& error) {
        ctx.Fail(error.Problem()); // at the model, not at the root of its text
    }
    auto model = std::make_shared<T>(engine::content::JsonReader::Read<T>(json, ctx));
    Check(*model, ctx);
    // Cache and caller share one object, so changes a caller makes to the model stay visible
    // later.
    _cachedModels.emplace(name, model);
    return model;
}

} // namespace Tumblewick::Title
