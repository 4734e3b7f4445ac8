// The power-up rules over the title model and the player's records: the set-up when a level is
// built, the unlock, cost and maximum tests, and what an upgrade changes.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "framework/core/EventBus/EventBus.h"
#include "game/runner/Level/Events/LevelServiceInitializedEvent.h"
#include "game/screens/Player/UserService.h"
#include "game/screens/Powerup/PowerupService.h"
#include "game/services/Powerup/Events/PowerupUpgradedEvent.h"
#include "liveops/GameAnalytics/AnalyticsEventTracker.h"
#include "tests/game/screens/support/ProgressFakes.h"

namespace {

using namespace progresstest;
using Strings = std::vector<std::string>;
using Tumblewick::Powerup::PowerupService;

// Writes into the journal that the user data fake also writes to, so one list shows whether an
// event came before or after a save. Only the id is recorded, which is enough to tell the
// power-ups apart.
class UpgradeListener final : public Hearthkit::EventBus::IEventListener<Tumblewick::Powerup::Events::PowerupUpgradedEvent> {
public:
    explicit UpgradeListener(Journal journal) : _journal(std::move(journal)) {}
    // The line is pushed before the completed task is returned, so it is in the journal as soon as
    // the handler has been called.
    engine::Task<> OnEvent(Tumblewick::Powerup::Events::PowerupUpgradedEvent e) override {
        _journal->push_back("PowerupUpgradedEvent " + e.PowerupId);
        return engine::Task<>::Completed();
    }

private:
    Journal _journal;
};

// The members are built in declaration order before the constructor body runs: the journal comes
// first because the fakes and the listener copy its pointer, and the title and user services come
// before the power-up service that takes them.
class PowerupServiceTest : public ::testing::Test {
protected:
    PowerupServiceTest() {
        // Four costs serve five levels: the upgrade from level n is paid with entry n - 1, so 1 to
        // 2 costs 100 and 4 to 5 costs 1000.
        title->Powerups->MaxLevel = 5;
        title->Add("rocket", 2, {100, 250, 500, 1000});
        title->Add("gloves", 1, {100, 250, 500, 1000});
        // Initialize does not read the title model yet. That waits for a built level or for the
        // first use of the service, so a test can still store records before the set-up sees them.
        service->Initialize();
        bus->AddListener<Tumblewick::Powerup::Events::PowerupUpgradedEvent>(listener);
    }
    ~PowerupServiceTest() override { service->Dispose(); }

    Journal journal = std::make_shared<Strings>();
    std::shared_ptr<Hearthkit::EventBus::EventBus> bus = std::make_shared<Hearthkit::EventBus::EventBus>();
    LoggerOn logger{bus};
    std::shared_ptr<RecordingUserData> userData = std::make_shared<RecordingUserData>(journal);
    std::shared_ptr<FixedTitleService> title = std::make_shared<FixedTitleService>();
    std::shared_ptr<Tumblewick::Player::UserService> user = std::make_shared<Tumblewick::Player::UserService>(
        userData, std::make_shared<Tumblewick::Analytics::AnalyticsEventTracker>(std::make_shared<RecordingAnalytics>(journal)), title, bus);
    std::shared_ptr<PowerupService> service = std::make_shared<PowerupService>(title, user, bus);
    std::shared_ptr<UpgradeListener> listener = std::make_shared<UpgradeListener>(journal);

    // Hands back the dispatch task, so a test can see a set-up failure as a faulted task.
    engine::Task<> BuildLevel() { return bus->Dispatch(Tumblewick::Level::Events::LevelServiceInitializedEvent{}); }
};

TEST_F(PowerupServiceTest, TheSetUpRunsWhenALevelIsBuiltAndWritesNothing) {
    // The record goes straight into the map, which writes no journal line, and has to be there
    // before the level is built, because the set-up runs once.
    userData->Data["powerup_vo_rocket"] = "{\"Level\":3}";
    EXPECT_EQ(title->PowerupReads, 0) << "nothing read before a level is built";
    ASSERT_TRUE(BuildLevel().IsCompletedSuccessfully());
    EXPECT_EQ(title->PowerupReads, 1);
    auto rocket = service->GetPowerup("rocket");
    auto gloves = service->GetPowerup("gloves");
    ASSERT_NE(rocket, nullptr);
    ASSERT_NE(gloves, nullptr);
    EXPECT_EQ(rocket->PowerupVo->Level, 3) << "the stored record";
    EXPECT_EQ(gloves->PowerupVo->Level, 1) << "no record: level 1";
    // Compares pointers: a level changed through the service is changed in the title model too.
    EXPECT_EQ(rocket, title->Powerups->Powerups[0]) << "the title model itself";
    EXPECT_EQ(service->GetPowerup("none"), nullptr);
    EXPECT_EQ(service->GetPowerups().size(), 2u);
    EXPECT_EQ(service->GetPowerupMaxLevel(), 5);
    ASSERT_TRUE(BuildLevel().IsCompletedSuccessfully());
    EXPECT_EQ(title->PowerupReads, 1) << "once for the application";
    EXPECT_EQ(*journal, Strings{}) << "nothing written before the first upgrade";
}

// All or nothing: a set-up that fails leaves no model half filled and runs again at the next use.
TEST_F(PowerupServiceTest, AFailedSetUpFailsTheLevelAndRunsAgainAtTheNextUse) {
    title->FailOnce = "title data not loaded";
    auto built = BuildLevel();
    ASSERT_TRUE(built.IsFaulted());
    // No second level is built here. GetPowerup runs the set-up itself, which makes the second
    // read: one for the failed level, one for this call.
    EXPECT_EQ(service->GetPowerup("gloves")->PowerupVo->Level, 1);
    EXPECT_EQ(title->PowerupReads, 2);

    // A failure while the records are read: the records read before it are not put in.
    auto other = std::make_shared<FixedTitleService>();
    other->Powerups->MaxLevel = 5;
    auto rocket = other->Add("rocket", 1, {100});
    auto gloves = other->Add("gloves", 1, {100});
    userData->Data["powerup_vo_rocket"] = "{\"Level\":2}";
    bool failGloves = true;
    // Rocket stands before gloves in the list, so a set-up that filled the models while reading
    // would leave rocket with a record and gloves without one. The flag is captured by reference,
    // so clearing it later is enough to let the retry through.
    userData->OnGetData = [&](const std::string& key) {
        if (key == "powerup_vo_gloves" && failGloves) throw std::runtime_error("disk");
    };
    // This service is never initialized, so its set-up can come from use alone.
    auto again = std::make_shared<PowerupService>(other, user, bus);
    EXPECT_THROW(again->GetPowerups(), std::runtime_error);
    EXPECT_EQ(rocket->PowerupVo, nullptr);
    EXPECT_EQ(gloves->PowerupVo, nullptr);
    failGloves = false;
    EXPECT_EQ(again->GetPowerup("rocket")->PowerupVo->Level, 2);
    EXPECT_EQ(again->GetPowerup("gloves")->PowerupVo->Level, 1);
}

TEST_F(PowerupServiceTest, UnlockCoinsCostAndLevelDecideCanUpgradeAndUpgrade) {
    // Can is the answer of CanUpgradePowerup and Upgraded that of UpgradePowerup; they differ
    // where a power-up is locked, since the upgrade leaves that test to its caller. In the row
    // with 600 coins at level 3, the cost is Costs[2] = 500, which leaves 100 coins and level 4.
    struct Case {
        const char* Name;
        int UnlockLevel, CurrentLevel, Coins, Level;
        bool Can, Upgraded;
        int CoinsAfter, LevelAfter;
        bool AtMaxAfter;
    } cases[] = {
        {"locked: the upgrade alone does not test it", 3, 2, 1000, 1, false, true, 900, 2, false},
        {"unlocked at its level", 3, 3, 1000, 1, true, true, 900, 2, false},
        {"99 coins for 100", 1, 1, 99, 1, false, false, 99, 1, false},
        {"100 coins for 100", 1, 1, 100, 1, true, true, 0, 2, false},
        {"the third upgrade costs the third entry", 1, 1, 600, 3, true, true, 100, 4, false},
        {"from 4 to the maximum", 1, 1, 1000, 4, true, true, 0, 5, true},
        {"at the maximum", 1, 1, 5000, 5, false, false, 5000, 5, true},
        {"above a lowered maximum: offered, refused", 1, 1, 5000, 6, true, false, 5000, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& gloves = *service->GetPowerup("gloves");
        gloves.UnlockLevel = c.UnlockLevel;
        gloves.PowerupVo->Level = c.Level;
        userData->Counters["current_level"] = c.CurrentLevel;
        userData->Counters["coins"] = c.Coins;
        // All cases share one fixture, so the lines of the case before must go, or a refused
        // upgrade would seem to have written something.
        journal->clear();
        EXPECT_EQ(service->IsPowerupUnlocked(gloves), c.CurrentLevel >= c.UnlockLevel);
        // Asked before the upgrade, which changes the answer: with 100 coins at level 1 it is true
        // here, but afterwards no coins are left for the next cost of 250.
        EXPECT_EQ(service->CanUpgradePowerup(gloves), c.Can);
        EXPECT_EQ(service->UpgradePowerup(gloves), c.Upgraded);
        EXPECT_EQ(user->GetAmountSoftCurrency(), c.CoinsAfter);
        EXPECT_EQ(gloves.PowerupVo->Level, c.LevelAfter);
        EXPECT_EQ(service->IsPowerupAtMaxLevel(gloves), c.AtMaxAfter);
        if (c.Upgraded) {
            // Stops the test before the index size() - 2, which would wrap around on a shorter
            // journal.
            ASSERT_GE(journal->size(), 2u);
            EXPECT_EQ((*journal)[journal->size() - 2], "Save") << "the record is saved before the event";
            EXPECT_EQ(journal->back(), "PowerupUpgradedEvent gloves");
            EXPECT_EQ(userData->Data["powerup_vo_gloves"], "{\"Level\":" + std::to_string(c.LevelAfter) + "}");
        } else {
            EXPECT_EQ(*journal, Strings{}) << "nothing paid, written or announced";
        }
    }
}

TEST_F(PowerupServiceTest, AnyUnlockedAndAnyToUpgradeLookAtEveryPowerup) {
    auto rocket = service->GetPowerup("rocket"); // unlocks at 2
    auto gloves = service->GetPowerup("gloves"); // unlocks at 1
    // current_level is not stored yet, so the service falls back to its own default, which must
    // lie below 2 for the first two checks to hold.
    userData->Counters["coins"] = 1000;
    gloves->UnlockLevel = 2;
    EXPECT_FALSE(service->HasAnyPowerupUnlocked());
    // 1000 coins would pay the first upgrade of either power-up, so the lock alone makes this
    // false.
    EXPECT_FALSE(service->HasPowerupsToUpgrade());
    userData->Counters["current_level"] = 2;
    EXPECT_TRUE(service->HasAnyPowerupUnlocked());
    EXPECT_TRUE(service->HasPowerupsToUpgrade());
    rocket->PowerupVo->Level = 5;
    gloves->PowerupVo->Level = 5;
    EXPECT_TRUE(service->HasAnyPowerupUnlocked());
    EXPECT_FALSE(service->HasPowerupsToUpgrade()) << "every unlocked power-up at the maximum";
}

} // namespace
