#pragma once
// A power-up's values at the player's level of it. The lookups never fail: a record without a
// valid level reads as level 1, a duration index past the table reads its last entry (an empty
// table gives 0), each with a warning; an upgrade without a price in Costs costs nothing.
#include <cstddef>
#include <string>

#include "framework/core/Logger/HKLogger.h"
#include "game/services/Title/Models/PowerupModel.h"

namespace Tumblewick::Powerup {

struct PowerupModelExtensions {
    // The coins of the upgrade from the current level: Costs[Level - 1], 0 past the end.
    static int GetCurrentUpgradeCost(const Title::Models::PowerupModel& model) {
        const std::size_t index = static_cast<std::size_t>(Level(model) - 1);
        return index < model.Costs.size() ? model.Costs[index] : 0;
    }
    // Whole seconds at the current level: Durations[Level - 1].
    static int GetCurrentDuration(const Title::Models::PowerupModel& model) { return DurationAt(model, Level(model) - 1); }
    // Whole seconds after one more upgrade: Durations[Level].
    static int GetNextDuration(const Title::Models::PowerupModel& model) { return DurationAt(model, Level(model)); }

private:
    static int Level(const Title::Models::PowerupModel& model) {
        const int level = model.PowerupVo ? model.PowerupVo->Level : 0;
        if (level >= 1) return level;
        Hearthkit::Logger::HKLogger::Warning("Power-up " + model.Id + " has no valid level (" +
                                             (model.PowerupVo ? std::to_string(level) : std::string("no record")) +
                                             "): reading it as level 1");
        return 1;
    }
    static int DurationAt(const Title::Models::PowerupModel& model, int index) {
        const auto count = static_cast<int>(model.Durations.size());
        if (index < count) return model.Durations[static_cast<std::size_t>(index)];
        const int last = count - 1;
        Hearthkit::Logger::HKLogger::Warning("Power-up " + model.Id + " has no duration at level " + std::to_string(index + 1) +
                                             (count == 0 ? std::string(": answering 0")
                                                         : ": using the one of level " + std::to_string(last + 1)));
        return count == 0 ? 0 : model.Durations[static_cast<std::size_t>(last)];
    }
};

} // namespace Tumblewick::Powerup
