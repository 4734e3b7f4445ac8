#pragma once
// Turns the title data's "LevelModel", "ReviveModel" and "PowerupsModel" texts into typed models,
// each parsed at its first use and cached until the application ends. A model that is missing or
// cannot be read (not JSON of the model, a MaxLevel below 1, two power-ups with one id) raises a
// ContentError naming the title data's file and the model, and nothing is cached, so the next call
// reads it again.
#include <any>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/di/Types.h"
#include "game/screens/Title/ITitleService.h"

namespace Hearthkit::TitleData {
class ITitleDataService;
class TitleDataSettings;
} // namespace Hearthkit::TitleData

namespace Tumblewick::Title {

class TitleService final : public ITitleService {
public:
    using Interfaces = engine::di::Types<ITitleService>;
    using Inject = engine::di::Deps<Hearthkit::TitleData::ITitleDataService, engine::di::Optional<Hearthkit::TitleData::TitleDataSettings>>;
    explicit TitleService(std::shared_ptr<Hearthkit::TitleData::ITitleDataService> titleDataService,
                          std::shared_ptr<Hearthkit::TitleData::TitleDataSettings> titleDataSettings = nullptr);

    int GetAmountOfLevelsInGame() override;
    int GetFreeReviveMaxLevel() override;
    std::shared_ptr<Models::PowerupsModel> GetPowerupModels() override;
    int GetReviveTimeDuration() override;

    // The title data's file as errors name it ("Resources/TitleData/TitleData").
    std::string TitleDataFile() const;

private:
    template <class T>
    std::shared_ptr<T> GetModelFromTitleData();

    std::shared_ptr<Hearthkit::TitleData::ITitleDataService> _titleDataService;
    std::shared_ptr<Hearthkit::TitleData::TitleDataSettings> _titleDataSettings;
    // Model name -> std::shared_ptr of the model.
    std::unordered_map<std::string, std::any> _cachedModels;
};

} // namespace Tumblewick::Title
