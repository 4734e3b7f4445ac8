#pragma once
// The player's progress: coins, current level, the free revive, finished tutorials and the saved
// level of each power-up, all kept in the user data's content "main_game" and saved at each change.
#include <memory>
#include <string>

#include "game/services/Title/Models/PowerupModel.h"
#include "game/services/Title/ValueObjects/PowerupVO.h"

namespace Tumblewick::Player {

class IUserService {
public:
    virtual ~IUserService() = default;
    virtual int GetAmountSoftCurrency() = 0;
    // The current level, 1-based.
    virtual int GetCurrentLevel() = 0;
    // The stored record of the power-up, or none when there is no usable one.
    virtual std::shared_ptr<Title::ValueObjects::PowerupVO> GetPowerupVo(const std::string& powerupId) = 0;
    virtual bool HasCompletedTutorial(const std::string& tutorialId) = 0;
    virtual bool HasEnoughSoftCurrency(int amount) = 0;
    virtual bool HasFreeReviveAvailable() = 0;
    // Raises the level by one, up to the number of levels, and saves it.
    virtual void IncrementCurrentLevel() = 0;
    // The analytics user properties "level_number" then "amount_coins".
    virtual void InitializeUserProperties() = 0;
    virtual void SetCompletedTutorial(const std::string& tutorialId) = 0;
    virtual void SetFreeReviveUsed() = 0;
    // Adds delta to the coins (a negative balance is kept) and saves.
    virtual void UpdateAmountSoftCurrency(int delta) = 0;
    // Pays the upgrade, raises the model's record by one and saves it. Tests nothing.
    virtual void UpgradePowerup(Title::Models::PowerupModel& powerupModel) = 0;
};

} // namespace Tumblewick::Player
