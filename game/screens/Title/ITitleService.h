#pragma once
// The game's balancing values, read from the title data once per model and kept for the
// application's life.
#include <memory>

#include "game/services/Title/Models/PowerupModel.h"

namespace Tumblewick::Title {

class ITitleService {
public:
    virtual ~ITitleService() = default;
    virtual int GetAmountOfLevelsInGame() = 0;
    virtual int GetFreeReviveMaxLevel() = 0;
    // The cached model itself: records put into its power-ups are seen by every later caller.
    virtual std::shared_ptr<Models::PowerupsModel> GetPowerupModels() = 0;
    virtual int GetReviveTimeDuration() = 0;
};

} // namespace Tumblewick::Title
