#pragma once
// The power-up upgrade rules over the title data's PowerupsModel and the player's records.
//
// The set-up (the models, each with the player's record put into it) runs when a level is built,
// so that a power-up picked up mid-run finds it ready, or at the first call that needs it if that
// comes earlier. It is all-or-nothing: the models are kept only once every record is filled, so a
// set-up that failed (title data not loaded, a model that cannot be read) runs again at the next use.
// A set-up that fails while a level is built fails that level's set-up.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Types.h"
#include "framework/core/EventBus/IEventListener.h"
#include "game/runner/Level/Events/LevelServiceInitializedEvent.h"
#include "game/services/Powerup/IPowerupService.h"

namespace Hearthkit::EventBus {
class IEventBus;
}
namespace Tumblewick::Player {
class IUserService;
}
namespace Tumblewick::Title {
class ITitleService;
}

namespace Tumblewick::Powerup {

class PowerupService final : public IPowerupService,
                             public engine::di::IInitializable,
                             public engine::di::IDisposable,
                             public Hearthkit::EventBus::IEventListener<Level::Events::LevelServiceInitializedEvent>,
                             public std::enable_shared_from_this<PowerupService> {
public:
    using Interfaces = engine::di::Types<IPowerupService, engine::di::IInitializable, engine::di::IDisposable>;
    using Inject = engine::di::Deps<Title::ITitleService, Player::IUserService, Hearthkit::EventBus::IEventBus>;
    PowerupService(std::shared_ptr<Title::ITitleService> titleService, std::shared_ptr<Player::IUserService> userService,
                   std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus);

    bool CanUpgradePowerup(const Title::Models::PowerupModel& model) override;
    std::shared_ptr<Title::Models::PowerupModel> GetPowerup(const std::string& powerupId) override;
    int GetPowerupMaxLevel() override;
    const std::vector<std::shared_ptr<Title::Models::PowerupModel>>& GetPowerups() override;
    bool HasAnyPowerupUnlocked() override;
    bool HasPowerupsToUpgrade() override;
    bool IsPowerupAtMaxLevel(const Title::Models::PowerupModel& model) override;
    bool IsPowerupUnlocked(const Title::Models::PowerupModel& model) override;
    bool UpgradePowerup(Title::Models::PowerupModel& model) override;

    void Initialize() override;
    void Dispose() override;
    engine::Task<> OnEvent(Level::Events::LevelServiceInitializedEvent) override;

private:
    // The set-up; nothing once it has succeeded.
    void SetUp();

    std::unordered_map<std::string, std::shared_ptr<Title::Models::PowerupModel>> _powerupsById;
    std::shared_ptr<Title::ITitleService> _titleService;
    std::shared_ptr<Player::IUserService> _userService;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    std::shared_ptr<Title::Models::PowerupsModel> _powerupsModel;
};

} // namespace Tumblewick::Powerup
