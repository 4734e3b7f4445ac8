#pragma once
#include <cstddef>
#include <stdexcept>

#include "game/services/Title/Models/PowerupModel.h"

namespace Tumblewick::Powerup {

// A power-up's values at the player's level of it. Only what the run calls so far.
struct PowerupModelExtensions {
    // Durations[Level - 1], in whole seconds; the title data holds one per level. out_of_range for
    // a record without a valid level or a level past the durations.
    static int GetCurrentDuration(const Title::Models::PowerupModel& model) {
        const int level = model.PowerupVo ? model.PowerupVo->Level : 0;
        if (level < 1) throw std::out_of_range("power-up " + model.Id + " has no valid level");
        return model.Durations.at(static_cast<std::size_t>(level - 1));
    }
};

} // namespace Tumblewick::Powerup
