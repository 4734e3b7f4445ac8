#pragma once
#include <memory>
#include <string>

#include "game/services/Title/Models/PowerupModel.h"

namespace Tumblewick::Powerup {

// The power-up upgrade rules. Only what the run calls so far.
class IPowerupService {
public:
    virtual ~IPowerupService() = default;
    // The model with that id, its record filled; none for an id without a model ("none").
    virtual std::shared_ptr<Title::Models::PowerupModel> GetPowerup(const std::string& powerupId) = 0;
};

} // namespace Tumblewick::Powerup
