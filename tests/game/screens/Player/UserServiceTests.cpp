// The player's progress over the user data: defaults, the order of each change's effects, coin
// sums, the free revive, power-up records and the in-memory level of --level.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "framework/core/EventBus/EventBus.h"
#include "game/screens/Player/UserService.h"
#include "game/services/User/Events/IncreasedLevelEvent.h"
#include "liveops/GameAnalytics/AnalyticsEventTracker.h"
#include "tests/framework/services/UserData/UserDataTestSupport.h"
#include "tests/game/screens/support/ProgressFakes.h"

namespace {

using namespace progresstest;
using Strings = std::vector<std::string>;
using Tumblewick::Player::UserService;
using Tumblewick::Title::Models::PowerupModel;
using Tumblewick::Title::ValueObjects::PowerupVO;

// Writes level announcements into the same journal as the recording fakes, so a test can check
// where the event falls among saves, analytics events and properties.
class LevelListener final : public Hearthkit::EventBus::IEventListener<Tumblewick::User::Events::IncreasedLevelEvent> {
public:
    explicit LevelListener(Journal journal) : _journal(std::move(journal)) {}
    engine::Task<> OnEvent(Tumblewick::User::Events::IncreasedLevelEvent e) override {
        _journal->push_back("IncreasedLevelEvent " + std::to_string(e.NewLevel));
        // Nothing is awaited, so the entry is in the journal by the time the call returns.
        return engine::Task<>::Completed();
    }

private:
    Journal _journal;
};

// Wires a real UserService and a real event bus to fakes that record. The members are initialized
// in the order they are declared and later ones use earlier ones: the journal and the bus have to
// stay above whatever receives them, or an empty pointer would be passed on.
class UserServiceTest : public ::testing::Test {
protected:
    // The body runs after the member initializers below, so the bus and the listener already exist
    // here.
    UserServiceTest() {
        bus->AddListener<Tumblewick::User::Events::IncreasedLevelEvent>(listener);
    }
    Journal journal = std::make_shared<Strings>();
    std::shared_ptr<Hearthkit::EventBus::EventBus> bus = std::make_shared<Hearthkit::EventBus::EventBus>();
    LoggerOn logger{bus};
    std::shared_ptr<LevelListener> listener = std::make_shared<LevelListener>(journal);
    std::shared_ptr<RecordingUserData> userData = std::make_shared<RecordingUserData>(journal);
    std::shared_ptr<FixedTitleService> title = std::make_shared<FixedTitleService>();
    std::shared_ptr<UserService> service = std::make_shared<UserService>(
        userData, std::make_shared<Tumblewick::Analytics::AnalyticsEventTracker>(std::make_shared<RecordingAnalytics>(journal)), title, bus);

    // Returns the entries so far and empties the journal, so each check sees just what happened
    // since the last call. The contents are moved, not the shared pointer, so the fakes keep
    // writing to the same vector. The clear is needed because a moved-from vector has no
    // guaranteed contents.
    Strings Take() {
        Strings taken = std::move(*journal);
        journal->clear();
        return taken;
    }
    // `level` is the level already reached, and costs[level - 1] is the price of the next one:
    // with {100, 250} and level 1 the next upgrade costs 100.
    static std::shared_ptr<PowerupModel> Powerup(const std::string& id, std::vector<int> costs, int level) {
        auto model = std::make_shared<PowerupModel>();
        model->Id = id;
        model->Costs = std::move(costs);
        model->PowerupVo = std::make_shared<PowerupVO>(level);
        return model;
    }
};

TEST_F(UserServiceTest, AFreshPlayerHasDefaultsAndReadingWritesNothing) {
    EXPECT_EQ(service->GetAmountSoftCurrency(), 0);
    EXPECT_EQ(service->GetCurrentLevel(), 1);
    EXPECT_TRUE(service->HasFreeReviveAvailable());
    EXPECT_FALSE(service->HasCompletedTutorial("gameplay_tutorial"));
    // A power-up without a stored record gives null, not a record at some starting level, so
    // callers have to check for it.
    EXPECT_EQ(service->GetPowerupVo("gloves"), nullptr);
    EXPECT_TRUE(service->HasEnoughSoftCurrency(0));
    EXPECT_FALSE(service->HasEnoughSoftCurrency(1));
    // The defaults above are answers, not stored values: asking for them neither writes nor saves.
    EXPECT_EQ(Take(), Strings{});
}

TEST_F(UserServiceTest, IncrementReportsThenSavesThenSetsThePropertyThenAnnounces) {
    service->IncrementCurrentLevel();
    // The analytics event names the level just completed, 1, while the counter, the property and
    // the announcement carry the new level, 2. Saving comes before announcing, so a listener that
    // reacts to the event finds the progress already stored.
    EXPECT_EQ(Take(), (Strings{"event GAME_LEVEL_COMPLETED level_id=1", "SetCounter current_level 2", "Save", "property level_number=2",
                               "IncreasedLevelEvent 2"}));
    EXPECT_EQ(service->GetCurrentLevel(), 2);

    // At the last level: silent, nothing tracked, written, saved or announced.
    userData->Counters["current_level"] = 10;
    engine::LogCapture log;
    service->IncrementCurrentLevel();
    EXPECT_EQ(Take(), Strings{});
    EXPECT_EQ(service->GetCurrentLevel(), 10);
    EXPECT_TRUE(log.Messages().empty());
}

// A balance may drop below zero, as 30 - 50 = -20 shows, but a sum outside the range of int stops
// at the nearest end. INT_MAX - 10 + 1000 would overflow, which is undefined for signed ints in
// C++, so the total becomes INT_MAX.
TEST_F(UserServiceTest, CoinSumsKeepNegativeBalancesAndSaturateAtTheIntRange) {
    struct Case {
        int Start, Delta, Total;
    } cases[] = {
        {30, -50, -20},
        {100, 250, 350},
        {INT_MAX - 10, 1000, INT_MAX},
        {INT_MIN + 10, -1000, INT_MIN},
        {INT_MIN, INT_MIN, INT_MIN},
        {INT_MAX, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Start) + " + " + std::to_string(c.Delta));
        userData->Counters["coins"] = c.Start;
        // Clears leftovers, so the comparison below covers a single update.
        Take();
        service->UpdateAmountSoftCurrency(c.Delta);
        EXPECT_EQ(service->GetAmountSoftCurrency(), c.Total);
        EXPECT_EQ(Take(), (Strings{"SetCounter coins " + std::to_string(c.Total), "Save", "property amount_coins=" + std::to_string(c.Total)}));
    }
    userData->Counters["coins"] = 100;
    // The comparison is inclusive: a balance equal to the price is enough.
    EXPECT_TRUE(service->HasEnoughSoftCurrency(100));
    EXPECT_FALSE(service->HasEnoughSoftCurrency(101));
}

TEST_F(UserServiceTest, TheFreeReviveIsOfferedOnceUpToItsLevel) {
    // The limit itself still counts: with 3, a player at level 3 is offered the revive and one at
    // level 4 is not.
    title->FreeReviveMaxLevel = 3;
    struct Case {
        int Level;
        bool Used;
        bool Available;
    } cases[] = {{1, false, true}, {3, false, true}, {4, false, false}, {1, true, false}, {3, true, false}, {4, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.Level) + (c.Used ? ", used" : ""));
        userData->Counters["current_level"] = c.Level;
        // A missing flag means the revive is unused. Erasing it keeps a case with "used" from
        // deciding the ones after it.
        userData->Flags.erase("free_revive_available");
        if (c.Used) service->SetFreeReviveUsed();
        EXPECT_EQ(service->HasFreeReviveAvailable(), c.Available);
    }
    Take();
    service->SetFreeReviveUsed();
    // The flag says "available", so using the revive stores false. The last case had already
    // stored that; the second call writes and saves again without checking.
    EXPECT_EQ(Take(), (Strings{"SetFlag free_revive_available false", "Save"}));
}

// Starting from 400 coins, level 1 to 2 costs 100 and leaves 300, and level 2 to 3 costs 250 and
// leaves 50.
TEST_F(UserServiceTest, UpgradesPayTheCostOfTheLevelBeforeAndSaveTwice) {
    userData->Counters["coins"] = 400;
    auto gloves = Powerup("gloves", {100, 250}, 1);
    Take();
    service->UpgradePowerup(*gloves);
    // The first save belongs to the coin payment and the second to the record. The coins are
    // therefore stored before the new level is.
    EXPECT_EQ(Take(), (Strings{"SetCounter coins 300", "Save", "property amount_coins=300",
                               "event PROGRESSION_POWERUP_UPGRADED powerup_id=gloves new_level=2", "SetData powerup_vo_gloves {\"Level\":2}",
                               "Save"}));
    // The upgrade also changes the model passed in, so the next call with the same model charges
    // for the next level.
    EXPECT_EQ(gloves->PowerupVo->Level, 2);
    service->UpgradePowerup(*gloves);
    EXPECT_EQ(service->GetAmountSoftCurrency(), 50);
    EXPECT_EQ(userData->Data["powerup_vo_gloves"], "{\"Level\":3}");
    // Past the costs an upgrade is free (the power-up service refuses it at the maximum).
    Take();
    // The model is now at level 3 and the list has two costs, so there is no price left to take.
    // The level still rises to 4 and is stored.
    service->UpgradePowerup(*gloves);
    EXPECT_EQ(service->GetAmountSoftCurrency(), 50);
    EXPECT_EQ(userData->Data["powerup_vo_gloves"], "{\"Level\":4}");
    ASSERT_NE(service->GetPowerupVo("gloves"), nullptr);
    EXPECT_EQ(service->GetPowerupVo("gloves")->Level, 4);
}

TEST_F(UserServiceTest, StoredRecordsReadBackAndUnusableOnesCountAsNone) {
    // A usable record is a JSON object whose Level is a whole number of at least 1 that fits an
    // int. Nothing is converted to make it fit: "2" as text and 2.5 are refused, and so is
    // 4294967297, which is 2^32 + 1 and would become 1 if cut to 32 bits.
    struct Case {
        const char* Stored;
        int Level; // 0: no record, with a warning
    } cases[] = {
        {"{\"Level\":2}", 2},
        {"{ \"Level\" : 5 }", 5},
        {"{\"Level\":3,\"Seen\":true}", 3}, // members of other writers are left alone
        {"not json", 0},
        {"{\"Level\":", 0},
        {"[2]", 0},
        {"2", 0},
        {"{}", 0},
        {"{\"Level\":0}", 0},
        {"{\"Level\":-3}", 0},
        {"{\"Level\":\"2\"}", 0},
        {"{\"Level\":2.5}", 0},
        {"{\"Level\":4294967297}", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        // The key is "powerup_vo_" followed by the id passed to GetPowerupVo.
        userData->Data["powerup_vo_rocket"] = c.Stored;
        Take();
        engine::LogCapture log;
        auto record = service->GetPowerupVo("rocket");
        if (c.Level == 0) {
            EXPECT_EQ(record, nullptr);
            EXPECT_TRUE(log.Contains(engine::LogType::Warning, "The stored record powerup_vo_rocket ")) << "a warning";
        } else {
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->Level, c.Level);
            // A readable record is read silently, even with members that the service does not
            // know.
            EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
        }
        // An unusable record is neither repaired nor deleted, so reading it again gives the same
        // warning.
        EXPECT_EQ(userData->Data["powerup_vo_rocket"], c.Stored) << "left as stored";
        EXPECT_EQ(Take(), Strings{});
    }
}

TEST_F(UserServiceTest, ATutorialIsReportedBeforeItsFlagEachTime) {
    service->SetCompletedTutorial("gameplay_tutorial");
    // The second call is not skipped although the flag is already set: it reports, writes and
    // saves like the first.
    service->SetCompletedTutorial("gameplay_tutorial");
    const Strings once{"event TUTORIAL_COMPLETED tutorial_id=gameplay_tutorial", "SetFlag gameplay_tutorial true", "Save"};
    Strings twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(Take(), twice);
    EXPECT_TRUE(service->HasCompletedTutorial("gameplay_tutorial"));
}

TEST_F(UserServiceTest, UserPropertiesGiveTheLevelThenTheCoins) {
    userData->Counters["current_level"] = 4;
    userData->Counters["coins"] = 75;
    service->InitializeUserProperties();
    // Both properties are sent without any write or save. The order is fixed, level first.
    EXPECT_EQ(Take(), (Strings{"property level_number=4", "property amount_coins=75"}));
}

// --level: the level is answered from memory until a won level raises it, which saves as for any player.
TEST_F(UserServiceTest, AnOverriddenLevelIsPlayedUntilTheNextIncrement) {
    userData->Counters["current_level"] = 1;
    service->OverrideCurrentLevel(5);
    EXPECT_EQ(service->GetCurrentLevel(), 5);
    service->InitializeUserProperties();
    EXPECT_EQ(Take(), (Strings{"property level_number=5", "property amount_coins=0"}));
    // The override is reported as the player's level, but the stored counter keeps its old value.
    EXPECT_EQ(userData->Counters["current_level"], 1);
    service->IncrementCurrentLevel();
    // Counting goes on from the override: 5 is reported as completed and 6 is stored, although the
    // counter held 1 before.
    EXPECT_EQ(Take(), (Strings{"event GAME_LEVEL_COMPLETED level_id=5", "SetCounter current_level 6", "Save", "property level_number=6",
                               "IncreasedLevelEvent 6"}));
    EXPECT_EQ(service->GetCurrentLevel(), 6);
    // Gives the store a value that differs from both 5 and 6, so the answer 2 can come from
    // nowhere but the store: the increment has ended the override.
    userData->Counters["current_level"] = 2;
    EXPECT_EQ(service->GetCurrentLevel(), 2) << "the stored level again";

    // At the last level the override stays: the level repeats.
    service->OverrideCurrentLevel(10);
    service->IncrementCurrentLevel();
    // The store still holds 2, so the answer 10 shows that a refused increment leaves the override
    // in place.
    EXPECT_EQ(service->GetCurrentLevel(), 10);
    EXPECT_EQ(userData->Counters["current_level"], 2);
}

// Through the real user data and its file: what one start saves, the next reads back.
TEST(UserServiceSaveFile, LevelCoinsRecordsAndFlagsSurviveARestart) {
    tests::TempDir folder;
    auto journal = std::make_shared<Strings>();
    auto title = std::make_shared<FixedTitleService>();
    // Each call stands for one program start: a new bus and new user data over the same folder,
    // with the file loaded before the service reads from it. The title service and the journal are
    // shared, as they are not part of what is saved.
    auto start = [&] {
        auto bus = std::make_shared<Hearthkit::EventBus::EventBus>();
        auto userData = tests::MakeUserDataService(folder.Path, bus);
        // The load has to be complete on return, as nothing here waits for it. EXPECT is used
        // because the lambda returns a value, which ASSERT does not allow.
        EXPECT_TRUE(userData->LoadLocalUserData().IsCompletedSuccessfully());
        auto tracker = std::make_shared<Tumblewick::Analytics::AnalyticsEventTracker>(std::make_shared<RecordingAnalytics>(journal));
        return std::make_shared<UserService>(userData, tracker, title, bus);
    };
    {
        // The block drops the first service before the second start. There is no explicit save at
        // the end: each change has to reach the file by itself.
        auto first = start();
        first->UpdateAmountSoftCurrency(400);
        first->IncrementCurrentLevel();
        auto gloves = std::make_shared<PowerupModel>();
        gloves->Id = "gloves";
        gloves->Costs = {100};
        gloves->PowerupVo = std::make_shared<PowerupVO>(1);
        first->UpgradePowerup(*gloves);
        first->SetCompletedTutorial("gameplay_tutorial");
        first->SetFreeReviveUsed();
    }
    auto second = start();
    // 400 earned minus 100 for the gloves. Like the values checked below, it differs from a fresh
    // player's default, so a file that was not read would fail here.
    EXPECT_EQ(second->GetAmountSoftCurrency(), 300);
    EXPECT_EQ(second->GetCurrentLevel(), 2);
    ASSERT_NE(second->GetPowerupVo("gloves"), nullptr);
    EXPECT_EQ(second->GetPowerupVo("gloves")->Level, 2);
    EXPECT_TRUE(second->HasCompletedTutorial("gameplay_tutorial"));
    EXPECT_FALSE(second->HasFreeReviveAvailable());
}

} // namespace
