/*
 * Boots a container the way the program would and checks what the installer put in it. The fakes
 * and settings go in before Install and Start; the service is then resolved and run. The two
 * actions below reach it only through their announcements, and each writes its name to one static
 * list, which shows the order in which they ran.
 */
#include "engine/di/Container.h"
#include "engine/di/Implements.h"
#include "engine/log/Log.h"
#include "engine/testing/TaskTestContext.h"
#include "framework/core/Bootstrap/BootstrapInstaller.h"
#include "framework/core/Bootstrap/BootstrapService.h"
#include "framework/core/Logger/HKLogger.h"
#include "tests/support/BootFakes.h"

#include <gtest/gtest.h>

// Two boot actions that announce themselves, as every IBootAction of the program does.
namespace Tumblewick::BootstrapInstallerTests {
// The list is a function-local static because the container creates the actions, so the test has
// no instance to hand a list to.
struct Ran {
    static std::vector<std::string>& List() {
        static std::vector<std::string> list;
        return list;
    }
};
class LowAction final : public Hearthkit::Actions::IBootAction {
public:
    std::string Name() const override { return "LowAction"; }
    std::int32_t Priority() const override { return 1; }
    engine::Task<> Execute() override {
        Ran::List().push_back(Name());
        return engine::Task<>::Completed();
    }
};
class HighAction final : public Hearthkit::Actions::IBootAction {
public:
    using Inject = engine::di::Deps<Hearthkit::Analytics::IAnalyticsService>;
    // The container fills this argument from the Deps list above, so resolving the actions needs
    // IAnalyticsService bound; LowAction has no such need.
    explicit HighAction(std::shared_ptr<Hearthkit::Analytics::IAnalyticsService> analytics) : _analytics(std::move(analytics)) {}
    std::string Name() const override { return "HighAction"; }
    std::int32_t Priority() const override { return 100; }
    engine::Task<> Execute() override {
        Ran::List().push_back(Name());
        return engine::Task<>::Completed();
    }

private:
    std::shared_ptr<Hearthkit::Analytics::IAnalyticsService> _analytics;
};
} // namespace Tumblewick::BootstrapInstallerTests

TW_DI_IMPLEMENTS(Hearthkit::Actions::IBootAction, Tumblewick::BootstrapInstallerTests::LowAction);
TW_DI_IMPLEMENTS(Hearthkit::Actions::IBootAction, Tumblewick::BootstrapInstallerTests::HighAction);

using namespace Hearthkit;
using Tumblewick::BootstrapInstallerTests::Ran;

TEST(BootstrapInstallerTest, BindsTheServiceItsSettingsAndEveryAnnouncedBootAction) {
    engine::testing::TaskTestContext runtime;
    engine::LogCapture log;
    Logger::HKLogger::SetSettings(std::make_shared<Logger::LoggerSettings>(), nullptr);
    auto trace = std::make_shared<std::vector<std::string>>();
    auto container = engine::di::Container::Create();
    container->Bind<Scene::ISceneService>().FromInstance(std::make_shared<tests::FakeSceneService>(trace));
    container->Bind<Analytics::IAnalyticsService>().FromInstance(std::make_shared<tests::RecordingAnalytics>(trace));

    Bootstrap::BootstrapInstaller installer;
    // "Loading" is the first argument and comes back below as the loading scene's name, so swapped
    // arguments would fail there.
    installer.Settings = std::make_shared<Bootstrap::BootstrapSettings>(AssetCatalog::AssetAddress("Loading"), AssetCatalog::AssetAddress("Game"));
    installer.Install(*container);
    container->Start();

    auto service = container->Resolve<Bootstrap::IBootstrapService>();
    // Equal pointers mean both requests got the same service instance.
    EXPECT_EQ(service, container->Resolve<Bootstrap::IBootstrapService>());
    EXPECT_EQ(container->Resolve<Bootstrap::IBootstrapSettings>()->LoadingSceneDefinition()->Name(), "Loading");
    // The container supplies them by qualified name; the boot runs them by priority.
    auto& bound = std::dynamic_pointer_cast<Bootstrap::BootstrapService>(service)->BootActions();
    ASSERT_EQ(bound.size(), 2u);
    // The larger number goes first: 100 ahead of 1.
    EXPECT_EQ(bound[0]->Name(), "HighAction");
    EXPECT_EQ(bound[1]->Name(), "LowAction");
    // The list lives as long as the process, so names from an earlier run would otherwise be
    // compared too.
    Ran::List().clear();
    ASSERT_TRUE(service->Run().IsCompletedSuccessfully());
    EXPECT_EQ(Ran::List(), (std::vector<std::string>{"HighAction", "LowAction"}));
    EXPECT_TRUE(log.Contains("Executing IBootAction: Tumblewick.BootstrapInstallerTests.HighAction"));
    container->Dispose();
    // The logger settings are static and would carry over into later tests.
    Logger::HKLogger::SetSettings(nullptr, nullptr);
}
