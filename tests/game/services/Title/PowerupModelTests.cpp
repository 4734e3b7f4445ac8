// The title data's power-up durations are checked where the model is read, whoever reads it.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/JsonReader.h"
#include "game/services/Title/Models/PowerupModel.h"

using Tumblewick::Title::Models::PowerupsModel;

// Both bounds are inclusive: 0 and 86400 read, while -1 and 86401 fail. The durations under test
// belong to the second power-up, so an expected path carries index 1 for the power-up and then the
// index of the bad entry, as in Durations[1] for the -1 in 8, -1, 10.
TEST(PowerupsModel, EachDurationIsFromZeroSecondsToADayAndAnErrorNamesItsPath) {
    struct Case {
        const char* Name;
        const char* Durations; // of the second power-up
        const char* ErrorPath; // none: it reads
    } cases[] = {
        {"the built-in gloves", "[8, 9, 10, 12, 15]", nullptr},
        {"no seconds", "[0]", nullptr},
        {"a day", "[86400]", nullptr},
        {"negative", "[8, -1, 10]", "$.Powerups[1].Durations[1]"},
        {"past a day", "[86401]", "$.Powerups[1].Durations[0]"},
        {"the largest int", "[8, 9, 2147483647]", "$.Powerups[1].Durations[2]"},
        {"the smallest int", "[-2147483648]", "$.Powerups[1].Durations[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string text = std::string(R"({"MaxLevel": 5, "Powerups": [{"Id": "rocket", "Durations": [6, 7]},
            {"Id": "gloves", "Durations": )") + c.Durations + "}]}";
        try {
            const auto model = engine::content::JsonReader::ReadText<PowerupsModel>(text, "TitleData/TitleData");
            // Getting here means that nothing was thrown, so a row that expects an error fails on
            // this line.
            EXPECT_EQ(c.ErrorPath, nullptr) << "read";
            ASSERT_EQ(model.Powerups.size(), 2u);
        } catch (const engine::content::ContentError& error) {
            // This has to stop the test, because the path is compared with a string below and a
            // null pointer must not get that far.
            ASSERT_NE(c.ErrorPath, nullptr) << error.what();
            EXPECT_EQ(error.File(), "TitleData/TitleData");
            EXPECT_EQ(error.JsonPath(), c.ErrorPath);
            EXPECT_NE(error.Problem().find("must be from 0 to 86400 seconds"), std::string::npos) << error.what();
        }
    }
}
