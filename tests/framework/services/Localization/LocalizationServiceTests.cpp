/*
 * Runs the localization service against a real package adapter and a manager built in the test, so
 * the language list, current language and term lookup are checked end to end. The test keeps the
 * manager to see where SetLanguage ends up.
 */
#include "framework/services/Localization/LocalizationService.h"
#include "framework/services/Localization/Package/LocalizationPackageAdapter.h"

#include <gtest/gtest.h>

using namespace Hearthkit::Localization;
using namespace engine::localization;

TEST(LocalizationService, ForwardsToThePackageListingOnlyEnabledLanguagesAndKeepingPlaceholders) {
    auto english = std::make_shared<LanguageTable>();
    english->Language = "English";
    english->Terms.Set("level_won_coins", "You won {0} coins");
    auto hidden = std::make_shared<LanguageTable>();
    hidden->Language = "German";
    hidden->Enabled = false;
    auto source = std::make_shared<LanguageSource>();
    // The disabled language stands first, so getting English as the current language shows that
    // the choice is not simply the first entry.
    source->Languages = {hidden, english};
    LocalizationManager package;
    package.SetSource(source);

    LocalizationService service(std::make_shared<Package::LocalizationPackageAdapter>(package));
    EXPECT_EQ(service.GetAllLanguages(), (std::vector<std::string>{"English"}));
    EXPECT_EQ(service.GetCurrentLanguage(), "English");
    EXPECT_EQ(service.GetTranslation("level_won_coins"), "You won {0} coins");
    service.SetLanguage("English");
    EXPECT_EQ(package.CurrentLanguage(), "English");
}
