// A power-up's cost and durations at the player's level: the table's own entries, and what a
// level outside the table or without a valid record reads.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/core/Logger/LoggerSettings.h"
#include "game/services/Powerup/PowerupModelExtensions.h"

namespace {

using Tumblewick::Powerup::PowerupModelExtensions;
using Tumblewick::Title::Models::PowerupModel;
using Tumblewick::Title::ValueObjects::PowerupVO;

// Turns the logger on for one scope, without an event bus. As the destructor clears the static
// settings, they end with the test even when an assertion leaves it early.
struct Logger {
    Logger() { Hearthkit::Logger::HKLogger::SetSettings(std::make_shared<Hearthkit::Logger::LoggerSettings>(), nullptr); }
    ~Logger() { Hearthkit::Logger::HKLogger::SetSettings(nullptr, nullptr); }
};

// The price and the current duration are read at index level - 1 and the next duration at index
// level. At level 1 of 10, 12, 15, 20 that gives 10 and then 12. Past the end a duration stays at
// the last entry, while a price becomes 0.
TEST(PowerupModelExtensions, CostsAndDurationsAtALevel) {
    Logger logger;
    struct Case {
        const char* Name;
        std::vector<int> Costs, Durations;
        int Level; // 0 and below as stored; INT_MIN: no record
        int Cost, Current, Next;
        bool Warns;
    } cases[] = {
        {"level 1 of 3 costs", {100, 250, 500}, {10, 12, 15, 20}, 1, 100, 10, 12, false},
        {"level 3 of 3 costs", {100, 250, 500}, {10, 12, 15, 20}, 3, 500, 15, 20, false},
        {"level 4: no price left", {100, 250, 500}, {10, 12, 15, 20}, 4, 0, 20, 20, true},
        {"durations 10, 12, 15 at level 2", {100}, {10, 12, 15}, 2, 0, 12, 15, false},
        {"at the last duration the next is clamped", {100}, {10, 12, 15}, 3, 0, 15, 15, true},
        {"past every duration", {}, {10, 12, 15}, 9, 0, 15, 15, true},
        {"no durations", {100}, {}, 1, 100, 0, 0, true},
        {"level 0 reads as 1", {100, 250}, {10, 12}, 0, 100, 10, 12, true},
        {"a negative level reads as 1", {100, 250}, {10, 12}, -4, 100, 10, 12, true},
        {"no record reads as 1", {100, 250}, {10, 12}, INT_MIN, 100, 10, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PowerupModel model;
        model.Id = "gloves";
        model.Costs = c.Costs;
        model.Durations = c.Durations;
        // For INT_MIN the record is left unset, which is a different case from a record that
        // stores a bad level.
        if (c.Level != INT_MIN) model.PowerupVo = std::make_shared<PowerupVO>(c.Level);
        // A new capture for each row keeps the warnings of earlier rows out of the counts.
        engine::LogCapture log;
        EXPECT_EQ(PowerupModelExtensions::GetCurrentUpgradeCost(model), c.Cost);
        EXPECT_EQ(PowerupModelExtensions::GetCurrentDuration(model), c.Current);
        EXPECT_EQ(PowerupModelExtensions::GetNextDuration(model), c.Next);
        // The three calls are judged together. A missing price alone gives no warning: one cost at
        // level 2 reads 0 silently. At level 4 of four durations the warning comes from the
        // missing next duration.
        EXPECT_EQ(log.Count(engine::LogType::Warning) > 0, c.Warns);
        // Searching backwards from position 0 can match only at the start, so each warning has to
        // begin with this text.
        for (const auto& warning : log.Conditions(engine::LogType::Warning))
            EXPECT_EQ(warning.rfind("Power-up gloves has no ", 0), 0u) << warning;
    }
}

} // namespace
