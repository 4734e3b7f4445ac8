#pragma once
// Stand-ins for the services the runner's level calls before their own modules are built; each is
// replaced, not kept beside, when its service lands.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Types.h"
#include "framework/core/EventBus/IEventListener.h"
#include "framework/services/TitleData/TitleDataSettings.h"
#include "game/runner/Level/Events/LevelServiceInitializedEvent.h"
#include "game/services/Cutscene/ICutsceneService.h"
#include "game/services/Player/IUserService.h"
#include "game/services/Powerup/IPowerupService.h"

namespace Hearthkit::EventBus {
class IEventBus;
}
namespace Hearthkit::TitleData {
class ITitleDataService;
}

namespace Tumblewick::App {

// No saved progress yet: every player is on level 1, the value of an absent "current_level", unless
// the command line picks another (--level).
class StandInUserService final : public Player::IUserService {
public:
    int GetCurrentLevel() override { return _currentLevel; }
    void SetCurrentLevel(int level) { _currentLevel = level; }

private:
    int _currentLevel = 1;
};

// No cutscene scenes yet: a load completes at once, and so does a play, written to the log at
// Verbose level. No scene is loaded, so no controller ever registers.
class StandInCutsceneService final : public Cutscene::ICutsceneService {
public:
    engine::Task<> LoadCutscene(Cutscene::CutsceneNames name) override;
    engine::Task<> PlayCutscene(Cutscene::CutsceneNames name, Cutscene::CutsceneExtraData extraData) override;
    void RegisterCutsceneController(Cutscene::CutsceneNames, std::shared_ptr<Cutscene::ICutsceneController>) override {}
};

// No upgrades yet: the title data's power-ups, each at level 1, the level of a player without a
// stored record. The title data is read once, after its boot action: when a level is built (so the
// first power-up of a run finds it ready), or at the first call if that comes earlier. Title data
// without a usable PowerupsModel fails the level's set-up (its listener of the build fails), with
// an error that names the title data's file and the JSON path.
class StandInPowerupService final : public Powerup::IPowerupService,
                                    public engine::di::IInitializable,
                                    public engine::di::IDisposable,
                                    public Hearthkit::EventBus::IEventListener<Level::Events::LevelServiceInitializedEvent>,
                                    public std::enable_shared_from_this<StandInPowerupService> {
public:
    using Interfaces = engine::di::Types<Powerup::IPowerupService, engine::di::IInitializable, engine::di::IDisposable>;
    using Inject = engine::di::Deps<Hearthkit::TitleData::ITitleDataService, Hearthkit::EventBus::IEventBus,
                                    engine::di::Optional<Hearthkit::TitleData::TitleDataSettings>>;
    StandInPowerupService(std::shared_ptr<Hearthkit::TitleData::ITitleDataService> titleData,
                          std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus,
                          std::shared_ptr<Hearthkit::TitleData::TitleDataSettings> titleDataSettings = nullptr)
        : _titleData(std::move(titleData)), _eventBus(std::move(eventBus)), _titleDataSettings(std::move(titleDataSettings)) {}
    std::shared_ptr<Title::Models::PowerupModel> GetPowerup(const std::string& powerupId) override;

    void Initialize() override;
    void Dispose() override;
    engine::Task<> OnEvent(Level::Events::LevelServiceInitializedEvent) override;

    // The title data's file, as content errors name it ("Resources/TitleData/TitleData").
    std::string TitleDataFile() const;

private:
    void Load();

    std::shared_ptr<Hearthkit::TitleData::ITitleDataService> _titleData;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    std::shared_ptr<Hearthkit::TitleData::TitleDataSettings> _titleDataSettings;
    std::unordered_map<std::string, std::shared_ptr<Title::Models::PowerupModel>> _powerupsById;
    bool _loaded = false;
};

} // namespace Tumblewick::App
