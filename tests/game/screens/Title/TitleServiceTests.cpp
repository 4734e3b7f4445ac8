// The title models: each parsed from the title data once and cached; the power-ups model is one
// shared object; a model that is missing or cannot be used is an error naming it, and is not cached.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/content/ContentError.h"
#include "framework/services/TitleData/TitleDataSettings.h"
#include "game/screens/Title/TitleService.h"
#include "game/services/Title/ValueObjects/PowerupVO.h"
#include "tests/game/screens/support/ProgressFakes.h"

namespace {

using progresstest::TableTitleData;
using Tumblewick::Title::TitleService;

// The two literals join into one JSON text. The power-ups have different numbers of costs, so a
// mix-up between them would show.
const char* const Powerups = R"({"MaxLevel":5,"Powerups":[{"Id":"rocket","UnlockLevel":2,"Costs":[100,250],"Durations":[6,7]},)"
                             R"({"Id":"gloves","UnlockLevel":1,"Costs":[100],"Durations":[8,9]}]})";

// Each test gets its own table and service, so read counts start at zero and a changed entry does
// not reach the next test. The table is declared first because the service is built from it.
struct TitleServiceTest : ::testing::Test {
    std::shared_ptr<TableTitleData> titleData = [] {
        auto table = std::make_shared<TableTitleData>();
        table->Table = {{"LevelModel", R"({"AmountLevels":20})"},
                        {"ReviveModel", R"({"ReviveTime":5,"FreeReviveMaxLevel":3})"},
                        {"PowerupsModel", Powerups}};
        return table;
    }();
    TitleService service{titleData};
};

TEST_F(TitleServiceTest, EachModelIsReadOnceAndThePowerupsModelIsShared) {
    EXPECT_EQ(service.GetAmountOfLevelsInGame(), 20);
    EXPECT_EQ(service.GetAmountOfLevelsInGame(), 20);
    // Two calls, one lookup: the second answer came from the cached model.
    EXPECT_EQ(titleData->Reads, 1);
    EXPECT_EQ(service.GetFreeReviveMaxLevel(), 3);
    EXPECT_EQ(service.GetReviveTimeDuration(), 5);
    EXPECT_EQ(titleData->Reads, 2) << "one ReviveModel for both";

    auto first = service.GetPowerupModels();
    ASSERT_EQ(first->Powerups.size(), 2u);
    EXPECT_EQ(first->MaxLevel, 5);
    EXPECT_EQ(first->Powerups[0]->Id, "rocket");
    EXPECT_EQ(first->Powerups[1]->Costs, std::vector<int>{100});
    // Sets a record through the first pointer and reads it through the second. If the service
    // handed out copies, the level 4 would be lost, and so would the records the power-up service
    // puts into the model.
    first->Powerups[1]->PowerupVo = std::make_shared<Tumblewick::Title::ValueObjects::PowerupVO>(4);
    auto second = service.GetPowerupModels();
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->Powerups[1]->PowerupVo->Level, 4);
    EXPECT_EQ(titleData->Reads, 3);

    // No reload: later title data is not seen.
    titleData->Table["LevelModel"] = R"({"AmountLevels":7})";
    EXPECT_EQ(service.GetAmountOfLevelsInGame(), 20);
}

TEST_F(TitleServiceTest, AModelThatCannotBeUsedIsAnErrorNamingItAndNothingIsCached) {
    // Path is where the error must point: $, the model's key, then the field or the zero-based
    // index. For gloves, rocket, gloves it is Powerups[2], the repeated entry and not the first
    // one. Problem is only searched for within the message. A missing MaxLevel counts as 0 and
    // fails the same range test as a written 0.
    struct Case {
        const char* Name;
        const char* Key;
        const char* Text; // null: the key is absent
        const char* Path;
        const char* Problem;
    } cases[] = {
        {"no key", "LevelModel", nullptr, "$.LevelModel", "the title data has no LevelModel"},
        {"not JSON", "ReviveModel", "{\"ReviveTime\":", "$.ReviveModel", "invalid JSON"},
        {"not an object", "LevelModel", "[20]", "$.LevelModel", ""},
        {"a field of another type", "LevelModel", R"({"AmountLevels":"twenty"})", "$.LevelModel.AmountLevels", ""},
        {"an unknown field", "ReviveModel", R"({"ReviveTime":5,"Revive":3})", "$.ReviveModel.Revive", "unknown field"},
        {"no MaxLevel", "PowerupsModel", R"({"Powerups":[]})", "$.PowerupsModel.MaxLevel", "MaxLevel of at least 1, got 0"},
        {"MaxLevel 0", "PowerupsModel", R"({"MaxLevel":0,"Powerups":[{"Id":"gloves"}]})", "$.PowerupsModel.MaxLevel",
         "MaxLevel of at least 1"},
        {"MaxLevel -1", "PowerupsModel", R"({"MaxLevel":-1})", "$.PowerupsModel.MaxLevel", "got -1"},
        {"one id twice", "PowerupsModel", R"({"MaxLevel":5,"Powerups":[{"Id":"gloves"},{"Id":"rocket"},{"Id":"gloves"}]})",
         "$.PowerupsModel.Powerups[2]", "the power-up \"gloves\" twice"},
        {"a null power-up", "PowerupsModel", R"({"MaxLevel":5,"Powerups":[{"Id":"gloves"},null]})", "$.PowerupsModel.Powerups[1]", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Kept so that the entry can be put back, both for the retry below and for the cases that
        // follow.
        const std::string good = titleData->Table[c.Key];
        if (c.Text) titleData->Table[c.Key] = c.Text;
        else titleData->Table.erase(c.Key);
        // A service of its own for each case, since a model cached earlier would hide the bad
        // text.
        TitleService fresh(titleData);
        // Chooses the getter that reads the model under test. The key is made a string first,
        // because comparing two char pointers would compare addresses.
        auto call = [&] {
            const std::string key = c.Key;
            if (key == "LevelModel") (void)fresh.GetAmountOfLevelsInGame();
            else if (key == "ReviveModel") (void)fresh.GetReviveTimeDuration();
            else (void)fresh.GetPowerupModels();
        };
        // The second attempt must fail just like the first; a half-read model kept in the cache
        // would let it pass.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                call();
                ADD_FAILURE() << "no error";
            } catch (const engine::content::ContentError& error) {
                // No settings were given, so the error names the default file.
                EXPECT_EQ(error.File(), "Resources/TitleData/TitleData");
                EXPECT_EQ(error.JsonPath(), c.Path);
                EXPECT_NE(error.Problem().find(c.Problem), std::string::npos) << error.what();
            }
        }
        // Not cached: once the title data holds a usable model, the same service reads it.
        titleData->Table[c.Key] = good;
        EXPECT_NO_THROW(call());
    }
}

TEST_F(TitleServiceTest, BeforeTheTitleDataIsLoadedItsErrorReachesTheCaller) {
    titleData->Loaded = false;
    // The table's own exception type comes through, not a ContentError: the data is not there yet,
    // which says nothing about its content.
    EXPECT_THROW(service.GetPowerupModels(), std::logic_error);
    titleData->Loaded = true;
    // The same service succeeds once the data is loaded, so the failed read left nothing behind.
    EXPECT_EQ(service.GetPowerupModels()->MaxLevel, 5);
}

TEST_F(TitleServiceTest, ErrorsNameTheConfiguredTitleDataFile) {
    auto settings = std::make_shared<Hearthkit::TitleData::TitleDataSettings>();
    settings->TitleDataName = "Balancing";
    TitleService named(titleData, settings);
    // Only the last part of the path follows the settings, and asking for it needs no title data.
    EXPECT_EQ(named.TitleDataFile(), "Resources/TitleData/Balancing");
}

} // namespace
