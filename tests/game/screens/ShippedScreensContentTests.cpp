/*
 * Checks the content folder the game ships instead of fixtures, so a renamed view, a broken
 * address or a scene that no longer loads is caught here. The first test reads definitions,
 * templates, scenes and the cutscene installer straight from the content database. The other two
 * build a ScreensWorld on the same root and then look at a resolved service or run frames.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetLoading.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneTemplate.h"
#include "framework/ui/Definitions/UiDefinitionProvider.h"
#include "game/runner/Gameplay/Intro/IntroService.h"
#include "game/screens/Pause/PauseResumeView.h"
#include "tests/game/screens/support/ScreensWorld.h"
#include "tests/support/UiDriver.h"

using namespace screenstest;

namespace {
std::filesystem::path Shipped() { return std::filesystem::path(TW_SOURCE_DIR) / "content"; }
} // namespace

TEST(ShippedScreensContent, TheScreensViewsAreDefinedUnderTheirNamesAndTheirTemplatesLoad) {
    engine::content::ContentDatabase content(Shipped());
    auto provider = content.Load<Hearthkit::Ui::Definitions::UiDefinitionProvider>("UiDefinitionProvider");
    struct Row {
        const char* ViewClass;
        const char* Name;
    };
    for (const Row& row : {Row{"PausePopupView", "PausePopup"}, Row{"PauseResumeView", "PauseResumePopup"},
                           Row{"IntroWhitePopupView", "IntroWhitePopup"}, Row{"KeepPlayingPopupView", "KeepPlayingPopup"},
                           Row{"LevelWonPopupView", "LevelWonPopup"}, Row{"TransitionPopupView", "TransitionPopup"},
                           Row{"GameUiView", "GameUi"}}) {
        SCOPED_TRACE(row.ViewClass);
        auto definition = provider->Get(row.ViewClass);
        EXPECT_EQ(definition->Name(), row.Name); // the countdown's name is what the pause service waits for
        // The key comes from the definition just found, so this also checks that its address leads
        // to a template that loads.
        EXPECT_NO_THROW(engine::ObjectTemplate::Load(content, definition->AssetAddress().RuntimeKey()));
    }
    for (const char* scene : {"IntroCutscene", "ReviveCutscene", "FerretCutscene", "BikeCutscene", "EndCityCutscene", "EndHighwayCutscene"})
        EXPECT_NO_THROW(engine::SceneTemplate::Load(content, scene)) << scene;
    // Every cutscene configured once, each scene with one controller of its name (checked as it loads).
    auto installer = content.Load<Tumblewick::Cutscene::CutsceneInstaller>("CutsceneInstaller");
    // One configuration for each of the six scenes loaded above; a new cutscene needs both the
    // list and this number changed.
    EXPECT_EQ(installer->Configurations().size(), 6u);
}

TEST(ShippedScreensContent, TheIntroInstallerBindsOneIntroServiceBesideTheCutsceneService) {
    WorldOptions options;
    options.Root = Shipped();
    options.CutsceneInstaller = "CutsceneInstaller";
    options.Intro = true;
    ScreensWorld w(options);
    // The cast to the concrete class gives access to ShouldSkipIntro and fails if another
    // implementation is bound.
    auto intro = std::dynamic_pointer_cast<Tumblewick::Gameplay::Intro::IntroService>(w.container->Resolve<Tumblewick::Gameplay::Intro::IIntroService>());
    ASSERT_TRUE(intro);
    EXPECT_FALSE(intro->ShouldSkipIntro);
    EXPECT_EQ(w.container->Resolve<Tumblewick::Gameplay::Intro::IIntroService>(), intro);
}

TEST(ShippedScreensContent, TheShippedCountdownCountsThreeSecondsAndShowsGoForThreeQuarters) {
    WorldOptions options;
    options.Root = Shipped();
    options.CountdownTemplate = "PauseResumePopup";
    ScreensWorld w(options);
    engine::testing::UiDriver driver(w.player);
    w.pause->SetPause(true, true);
    // The countdown belongs to resuming, so the game has to be paused first.
    w.pause->SetPause(false, true);
    std::vector<std::string> shown;
    // Time is counted as 20 ms a frame. The limit of 5000 ms ends the loop if the popup never
    // closes.
    for (int ms = 0; ms <= 5000 && w.Entries("closed").empty(); ms += 20) {
        const std::string text = driver.Label("PauseResumePopup/Counter");
        // Keeps an entry only when the label changes, comparing the part after the first space: "0
        // 3" stays the last entry until the label reads 2, which adds "1000 2".
        if (shown.empty() || shown.back().substr(shown.back().find(' ') + 1) != text) shown.push_back(std::to_string(ms) + " " + text);
        w.player.RunFrames(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0 3", "1000 2", "2000 1", "3000 GO!"}));
    EXPECT_EQ(w.Entries("closed"), (std::vector<std::string>{"closed PauseResumePopup on Popups"}));
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}
