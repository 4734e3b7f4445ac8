#include "engine/di/Container.h"
#include "engine/di/Implements.h"
#include "engine/log/Log.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/services/Authentication/IAuthenticationService.h"
#include "framework/services/Bootstrap/BootstrapInstaller.h"
#include "framework/services/Bootstrap/BootstrapService.h"
#include "framework/services/TitleData/ITitleDataService.h"
#include "framework/services/UserData/IUserDataService.h"
#include "tests/framework/services/BootFakes.h"
#include "tests/support/TaskTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>

// Two boot actions that announce themselves, as every IBootAction of the program does.
namespace Tumblewick::BootstrapInstallerTests {
// The container creates the actions, so the test cannot hand them a trace. They share this static
// list instead, which outlives a single test and has to be cleared before use.
struct Ran {
    static std::vector<std::string>& List() {
        static std::vector<std::string> list;
        return list;
    }
};
class LowAction final : public Hearthkit::Actions::IBootAction {
public:
    std::string Name() const override { return "LowAction"; }
    // The lowest priority in the expected order, so this action must come last.
    std::int32_t Priority() const override { return 1; }
    engine::Task<> Execute() override {
        Ran::List().push_back(Name());
        return engine::Task<>::Completed();
    }
};
class HighAction final : public Hearthkit::Actions::IBootAction {
public:
    using Inject = engine::di::Deps<Hearthkit::Analytics::IAnalyticsService>;
    // The constructor has no default, so the action can only exist if the container reads the
    // Inject list and supplies the analytics service.
    explicit HighAction(std::shared_ptr<Hearthkit::Analytics::IAnalyticsService> analytics) : _analytics(std::move(analytics)) {}
    std::string Name() const override { return "HighAction"; }
    // Falls between the module's own actions: the expected order has it after the local user data
    // and before the sign-in.
    std::int32_t Priority() const override { return 100; }
    engine::Task<> Execute() override {
        Ran::List().push_back(Name());
        return engine::Task<>::Completed();
    }

private:
    std::shared_ptr<Hearthkit::Analytics::IAnalyticsService> _analytics;
};

// The services module's own boot actions announce themselves in this program too; their services
// only note that they ran.
class RecordingAuthentication final : public Hearthkit::Authentication::IAuthenticationService {
public:
    // Noted under the name of the service method, not of the action. This shows that the boot
    // action really called its service.
    engine::Task<> SignIn() override { return Record("SignIn"); }
    void SignOut() override {}
    void UserStateChanged(const std::string&, bool) override {}

private:
    static engine::Task<> Record(const char* what) {
        Ran::List().push_back(what);
        return engine::Task<>::Completed();
    }
};
class RecordingTitleData final : public Hearthkit::TitleData::ITitleDataService {
public:
    std::string GetFromTitleData(const std::string&) override { return ""; }
    engine::Task<> InitializeTitleData() override {
        Ran::List().push_back("InitializeTitleData");
        return engine::Task<>::Completed();
    }
};
class RecordingUserData final : public Hearthkit::UserData::IUserDataService {
public:
    // The getters hand back the default they are given, as for a user without saved data.
    std::int32_t GetCounter(const std::string&, const std::string&, std::int32_t value) override { return value; }
    std::string GetData(const std::string&, const std::string&, const std::string& value) override { return value; }
    bool GetFlag(const std::string&, const std::string&, bool value) override { return value; }
    std::int64_t GetTimer(const std::string&, const std::string&, std::int64_t value) override { return value; }
    std::string GetUserId() override { return ""; }
    engine::Task<> LoadLocalUserData() override {
        Ran::List().push_back("LoadLocalUserData");
        return engine::Task<>::Completed();
    }
    // Saving leaves no note, so a save during the boot would not show in the expected list.
    engine::Task<> SaveLocalUserData() override { return engine::Task<>::Completed(); }
    void SetCounter(const std::string&, const std::string&, std::int32_t) override {}
    void SetData(const std::string&, const std::string&, const std::string&) override {}
    void SetFlag(const std::string&, const std::string&, bool) override {}
    void SetTimer(const std::string&, const std::string&, std::int64_t) override {}
};
} // namespace Tumblewick::BootstrapInstallerTests

// This announcement is all that ties the two test actions to the interface. The test binds neither
// of them by hand and still expects both in the service.
TW_DI_IMPLEMENTS(Hearthkit::Actions::IBootAction, Tumblewick::BootstrapInstallerTests::LowAction);
TW_DI_IMPLEMENTS(Hearthkit::Actions::IBootAction, Tumblewick::BootstrapInstallerTests::HighAction);

using namespace Hearthkit;
using Tumblewick::BootstrapInstallerTests::Ran;

TEST(BootstrapInstallerTest, BindsTheServiceItsSettingsAndEveryAnnouncedBootAction) {
    engine::testing::TaskTestContext runtime;
    engine::LogCapture log;
    // The logger's settings are global. They are set here because the test reads a logged line,
    // and taken back at the end so that later tests do not inherit them.
    Logger::HKLogger::SetSettings(std::make_shared<Logger::LoggerSettings>(), nullptr);
    auto trace = std::make_shared<std::vector<std::string>>();
    auto container = engine::di::Container::Create();
    // The scene and analytics fakes write to the same trace, though this test checks the static
    // list and the log.
    container->Bind<Scene::ISceneService>().FromInstance(std::make_shared<tests::FakeSceneService>(trace));
    container->Bind<Analytics::IAnalyticsService>().FromInstance(std::make_shared<tests::RecordingAnalytics>(trace));
    container->Bind<Authentication::IAuthenticationService>().FromInstance(
        std::make_shared<Tumblewick::BootstrapInstallerTests::RecordingAuthentication>());
    container->Bind<TitleData::ITitleDataService>().FromInstance(std::make_shared<Tumblewick::BootstrapInstallerTests::RecordingTitleData>());
    container->Bind<UserData::IUserDataService>().FromInstance(std::make_shared<Tumblewick::BootstrapInstallerTests::RecordingUserData>());

    Bootstrap::BootstrapInstaller installer;
    // The settings have to be in place before Install, which binds them in the container.
    installer.Settings = std::make_shared<Bootstrap::BootstrapSettings>(AssetCatalog::AssetAddress("Loading"), AssetCatalog::AssetAddress("Game"));
    installer.Install(*container);
    container->Start();

    auto service = container->Resolve<Bootstrap::IBootstrapService>();
    // Resolving twice must give the same object: Run and Finish are separate calls that belong to
    // one boot.
    EXPECT_EQ(service, container->Resolve<Bootstrap::IBootstrapService>());
    // The definition takes its name from the key of its address.
    EXPECT_EQ(container->Resolve<Bootstrap::IBootstrapSettings>()->LoadingSceneDefinition()->Name(), "Loading");
    // The container supplies them by qualified name; the boot runs them by priority.
    auto& bound = std::dynamic_pointer_cast<Bootstrap::BootstrapService>(service)->BootActions();
    std::vector<std::string> names;
    for (const auto& action : bound) names.push_back(action->Name());
    // Sorted because this check is about which actions are bound. The order in which they run is
    // checked on its own below.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"AuthenticationSignInBootAction", "HighAction", "LoadLocalUserDataBootAction",
                                               "LoadTitleDataBootAction", "LowAction"}));
    Ran::List().clear();
    ASSERT_TRUE(service->Run().IsCompletedSuccessfully());
    // Five actions give five notes. Three of them come from the module's own actions by way of the
    // recording services, which proves that those were injected as well.
    EXPECT_EQ(Ran::List(), (std::vector<std::string>{"LoadLocalUserData", "HighAction", "SignIn", "InitializeTitleData", "LowAction"}));
    // The log names the class with its namespaces, joined by dots and not by the C++ double colon.
    EXPECT_TRUE(log.Contains("Executing IBootAction: Tumblewick.BootstrapInstallerTests.HighAction"));
    container->Dispose();
    Logger::HKLogger::SetSettings(nullptr, nullptr);
}
