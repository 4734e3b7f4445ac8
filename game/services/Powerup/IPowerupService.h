#pragma once
// The power-up upgrade rules: which power-ups exist, the player's level of each, when one is
// unlocked and when an upgrade is allowed.
#include <memory>
#include <string>
#include <vector>

#include "game/services/Title/Models/PowerupModel.h"

namespace Tumblewick::Powerup {

class IPowerupService {
public:
    virtual ~IPowerupService() = default;
    // Unlocked, affordable and below the maximum level, tested in this order.
    virtual bool CanUpgradePowerup(const Title::Models::PowerupModel& model) = 0;
    // The model with that id, its record filled; none for an id without a model ("none").
    virtual std::shared_ptr<Title::Models::PowerupModel> GetPowerup(const std::string& powerupId) = 0;
    virtual int GetPowerupMaxLevel() = 0;
    // In title-data order.
    virtual const std::vector<std::shared_ptr<Title::Models::PowerupModel>>& GetPowerups() = 0;
    virtual bool HasAnyPowerupUnlocked() = 0;
    virtual bool HasPowerupsToUpgrade() = 0;
    virtual bool IsPowerupAtMaxLevel(const Title::Models::PowerupModel& model) = 0;
    virtual bool IsPowerupUnlocked(const Title::Models::PowerupModel& model) = 0;
    // Pays and raises the level when affordable and below the maximum; whether it happened.
    virtual bool UpgradePowerup(Title::Models::PowerupModel& model) = 0;
};

} // namespace Tumblewick::Powerup
