#pragma once
// The player's progress on top of the user data, content "main_game": every answer is read when
// asked, every change is saved to the user-data file at once, and the analytics user properties
// "level_number" and "amount_coins" follow the level and the coins.
//
// Coin sums are computed in 64 bits and saturated to the 32-bit range; a negative balance is kept.
// A stored power-up record that cannot be read, is not an object or has no "Level" of at least 1
// counts as no record, with a warning; the stored text is left as it is.
//
// OverrideCurrentLevel (the command line's --level) makes GetCurrentLevel answer that level, in
// memory only, until IncrementCurrentLevel raises from it and saves the next level as for any player.
#include <memory>
#include <optional>
#include <string>

#include "engine/di/Types.h"
#include "game/services/Player/IUserService.h"

namespace Hearthkit::EventBus {
class IEventBus;
}
namespace Hearthkit::UserData {
class IUserDataService;
}
namespace Tumblewick::Analytics {
class AnalyticsEventTracker;
}
namespace Tumblewick::Title {
class ITitleService;
}

namespace Tumblewick::Player {

class UserService final : public IUserService {
public:
    using Interfaces = engine::di::Types<IUserService>;
    using Inject = engine::di::Deps<Hearthkit::UserData::IUserDataService, Analytics::AnalyticsEventTracker, Title::ITitleService,
                                    Hearthkit::EventBus::IEventBus>;
    UserService(std::shared_ptr<Hearthkit::UserData::IUserDataService> userDataService,
                std::shared_ptr<Analytics::AnalyticsEventTracker> analyticsEventTracker, std::shared_ptr<Title::ITitleService> titleService,
                std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus);

    int GetAmountSoftCurrency() override;
    int GetCurrentLevel() override;
    std::shared_ptr<Title::ValueObjects::PowerupVO> GetPowerupVo(const std::string& powerupId) override;
    bool HasCompletedTutorial(const std::string& tutorialId) override;
    bool HasEnoughSoftCurrency(int amount) override;
    bool HasFreeReviveAvailable() override;
    void IncrementCurrentLevel() override;
    void InitializeUserProperties() override;
    void SetCompletedTutorial(const std::string& tutorialId) override;
    void SetFreeReviveUsed() override;
    void UpdateAmountSoftCurrency(int delta) override;
    void UpgradePowerup(Title::Models::PowerupModel& powerupModel) override;

    // The level played in place of the stored one, until the next increment. Not saved.
    void OverrideCurrentLevel(int level) { _currentLevelOverride = level; }

    // The stored form of a record: {"Level":n}.
    static std::string Serialize(const Title::ValueObjects::PowerupVO& content);

private:
    void Save();
    static std::string PowerupVoKey(const std::string& powerupId);

    std::shared_ptr<Hearthkit::UserData::IUserDataService> _userDataService;
    std::shared_ptr<Analytics::AnalyticsEventTracker> _analyticsEventTracker;
    std::shared_ptr<Title::ITitleService> _titleService;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    std::optional<int> _currentLevelOverride;
};

} // namespace Tumblewick::Player
