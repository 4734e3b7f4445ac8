/*
 * Runs the consent installer against a real container and a recording UI service. One test loads
 * the shipped asset and takes the boot step from its first popup to completion. The other ends the
 * container while a popup is unanswered and checks that nothing keeps the service alive. No frames
 * are run: the answers are direct calls on the service.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/content/AssetLoading.h"
#include "engine/content/ContentDatabase.h"
#include "engine/di/Container.h"
#include "framework/core/Actions/IBootAction.h"
#include "liveops/UserConsent/IUserConsentService.h"
#include "liveops/UserConsent/UserConsentInstaller.h"
#include "tests/liveops/UserConsent/ConsentFakes.h"

using namespace consenttest;
using Hearthkit::UserConsent::IUserConsentService;
using Hearthkit::UserConsent::UserConsentInstaller;
using Hearthkit::UserConsent::UserConsentSettings;

// The shipped installer asset: its layer, one service for everyone, and the boot step at 102 that
// waits for the popups.
TEST(UserConsentInstaller, TheShippedAssetBindsTheServiceItsSettingsAndTheBootStep) {
    // Declared first and so destroyed last, after the container and the boot task that use its
    // state.
    ConsentWorld w;
    engine::content::ContentDatabase content(std::filesystem::path(TW_SOURCE_DIR) / "content");
    auto installer = content.Load<UserConsentInstaller>("UserConsentInstaller");
    ASSERT_TRUE(installer->InstallOnBoot);
    const auto& layer = *installer->Settings->PopupLayerDefinition;
    EXPECT_EQ(layer.Name(), "Popups");
    EXPECT_EQ(layer.Order(), 10);
    EXPECT_EQ(layer.RenderMode(), engine::RenderMode::ScreenSpaceCamera);
    EXPECT_FALSE(layer.InteractWithBackButton());

    auto container = engine::di::Container::Create();
    // The container shares the world's own object, so whatever the resolved service opens can be
    // read in w.ui->Journal.
    container->Bind<Hearthkit::Ui::IUiService>().FromInstance(std::static_pointer_cast<Hearthkit::Ui::IUiService>(w.ui));
    installer->Install(*container);
    auto service = container->Resolve<IUserConsentService>();
    // The boot step waits on the service and the test answers through it, so both have to hold the
    // same instance.
    EXPECT_EQ(container->Resolve<IUserConsentService>(), service);
    EXPECT_EQ(container->Resolve<UserConsentSettings>(), installer->Settings);

    auto actions = container->ResolveAll<Hearthkit::Actions::IBootAction>();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]->Name(), "UserConsentBootAction");
    EXPECT_EQ(actions[0]->Priority(), 102);
    auto boot = actions[0]->Execute();
    // Execute runs as far as the first popup, which is the one for the legal terms, and then
    // waits.
    EXPECT_FALSE(boot.IsCompleted());
    EXPECT_EQ(w.ui->Journal, (std::vector<std::string>{"open LegalTermsPopupView on Popups"}));
    // Once both answers are in, the boot step finishes within these calls, so its task can be
    // checked straight away.
    service->AcceptLegalTerms();
    service->AcceptPersonalizedAds();
    EXPECT_TRUE(boot.IsCompleted() && !boot.IsFaulted());
    container->Dispose();
}

// An application that ends at a popup: the wait for its answer holds the service, which the
// container's teardown lets go of.
TEST(UserConsentInstaller, TheTeardownLetsGoOfAPopupStillWaitingForItsAnswer) {
    ConsentWorld w;
    // A weak pointer lets the test watch the service without keeping it alive itself.
    std::weak_ptr<IUserConsentService> weak;
    engine::Task<> boot;
    {
        auto container = engine::di::Container::Create();
        container->Bind<Hearthkit::Ui::IUiService>().FromInstance(std::static_pointer_cast<Hearthkit::Ui::IUiService>(w.ui));
        UserConsentInstaller().Install(*container);
        weak = container->Resolve<IUserConsentService>();
        // The task is stored outside the scope, so it is still held when the service is checked.
        // The list of actions is a temporary and is gone after this statement.
        boot = container->ResolveAll<Hearthkit::Actions::IBootAction>().at(0)->Execute();
        ASSERT_FALSE(boot.IsCompleted());
        container->Dispose();
    }
    // The container is disposed and released by now. If the unfinished wait still owned the
    // service, the pointer would not have expired, even with nobody left to answer.
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(boot.IsCompleted()) << "never answered";
}
