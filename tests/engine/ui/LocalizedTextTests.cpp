/*
 * Checks when a label takes over the translation of its term, by switching its object off and on
 * around changes of language. The language tables live in the global localization manager, so the
 * test installs its own source and removes it at the end.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/log/Log.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/LocalizedText.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Builds the table for one language from pairs of term and translation.
std::shared_ptr<localization::LanguageTable> Table(std::string language, OrderedMap<std::string, std::string> terms) {
    auto table = std::make_shared<localization::LanguageTable>();
    table->Language = std::move(language);
    table->Terms = std::move(terms);
    return table;
}
} // namespace

// The label shows its term's translation when the object is enabled, follows a language change
// the next time it is shown, and shows the term itself when it has no translation.
TEST(LocalizedTextTest, ShowsTheTranslationOfItsTermEachTimeItIsEnabled) {
    PlayerSettings settings;
    settings.Headless = true;
    Player player(settings);
    player.Scenes().CreateScene("Test");
    auto& package = localization::LocalizationManager::Global();
    auto source = std::make_shared<localization::LanguageSource>();
    source->Languages = {Table("English", {{"accept", "Accept"}}), Table("French", {{"accept", "Accepter"}})};
    package.SetSource(source);

    auto go = GameObject::Create("Label");
    // Switched off before the components are added, so that the term is set by the time the label
    // is first enabled.
    go->SetActive(false);
    auto label = go->AddComponent<Text>();
    label->SetText("authored");
    auto localized = go->AddComponent<LocalizedText>();
    localized->Term = "accept";
    EXPECT_EQ(label->GetText(), "authored") << "nothing while the object is inactive";
    go->SetActive(true);
    EXPECT_EQ(label->GetText(), "Accept");

    package.SetCurrentLanguage("French");
    EXPECT_EQ(label->GetText(), "Accept") << "a shown label keeps its text";
    // Switching off and on enables the component again, which is when it reads the new language.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(label->GetText(), "Accepter");

    LogCapture log;
    localized->Term = "missing_term";
    // Applies the term directly, without another switch. Neither table holds it, so the term
    // itself becomes the text.
    localized->Apply();
    EXPECT_EQ(label->GetText(), "missing_term");
    package.SetSource(nullptr);
}
