/*
 * Builds the setting in which the pool and scene tests run: real content, player, assets and
 * services, with only analytics replaced by a recorder. The fixture constructor binds the shared
 * instances, installs the services and starts the container, and its destructor takes them down
 * again while the player still exists. Probes on pooled objects write to one shared journal, which
 * tests take and empty between steps.
 */
#pragma once
// A headless player on a small content pack, its addressed-asset system, and a container with the
// asset catalog, pool and scene services installed as the application installs them.
#include "engine/assets/Addressables.h"
#include "engine/content/JsonReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/SceneTemplate.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "framework/core/EventBus/EventBus.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/core/Logger/LoggerSettings.h"
#include "framework/services/AssetCatalog/AssetCatalogInstaller.h"
#include "framework/services/AssetCatalog/IAssetCatalogService.h"
#include "framework/services/Pool/PoolDefinitionProvider.h"
#include "framework/services/Pool/PoolInstaller.h"
#include "framework/services/Scene/SceneInstaller.h"
#include "tests/framework/services/BootFakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace servicestest {

// What pooled objects saw, shared by every probe.
std::vector<std::string>& Journal();

// On the pooled templates: writes "enable <object> under <parent>" and "disable <object>".
class PoolProbe : public engine::Component {
public:
    using Inject = engine::di::Deps<Hearthkit::EventBus::IEventBus>;
    // Receives what Inject lists. A Bus that is not null therefore shows that the object was made
    // with injection.
    void Construct(std::shared_ptr<Hearthkit::EventBus::IEventBus> bus) { Bus = std::move(bus); }
    std::shared_ptr<Hearthkit::EventBus::IEventBus> Bus;
    static void Describe(engine::content::Fields<PoolProbe>&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class ServicesTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, not as listed here. The asset system takes
    // the content and the player, so both must stay declared before it.
    explicit ServicesTest(bool withPoolProvider = false)
        : content(std::filesystem::path(TW_SOURCE_DIR) / "tests/fixtures/content-services"), player(Headless()), assets(content, player) {
        engine::SceneTemplate::Install(player.Scenes(), content);
        base = player.Scenes().CreateScene("Base");
        Hearthkit::Logger::HKLogger::SetSettings(std::make_shared<Hearthkit::Logger::LoggerSettings>(), bus);
        container->Bind<Hearthkit::EventBus::IEventBus>().FromInstance(bus);
        container->Bind<Hearthkit::Analytics::IAnalyticsService>().FromInstance(analytics);
        // Bound before the start and only on request, so tests can also cover a pool without a
        // provider.
        if (withPoolProvider) content.Load<Hearthkit::Pool::PoolDefinitionProvider>("Pools")->InstallInto(*container);
        Hearthkit::AssetCatalog::AssetCatalogInstaller().Install(*container);
        Hearthkit::Pool::PoolInstaller().Install(*container);
        Hearthkit::Scene::SceneInstaller().Install(*container);
        container->Start();
        catalog = container->Resolve<Hearthkit::AssetCatalog::IAssetCatalogService>();
        // The journal outlives each fixture, so entries left by an earlier test are dropped here.
        Journal().clear();
    }
    ~ServicesTest() override {
        // Runs before any member is destroyed, so services are disposed while the player, its
        // scenes and the assets are still there.
        container->Dispose();
        // The logger settings are static. Clearing them keeps the logger from holding on to this
        // test's bus.
        Hearthkit::Logger::HKLogger::SetSettings(nullptr, nullptr);
    }
    // Static because it is called from the initializer list, before the fixture is complete.
    static engine::PlayerSettings Headless() {
        engine::PlayerSettings settings;
        settings.Headless = true;
        return settings;
    }
    // The failure text of a faulted task.
    template <class T>
    static std::string FailureOf(const engine::Task<T>& task) {
        // A task that succeeded or is still running gives this marker, so a comparison with an
        // expected message fails and does not crash.
        if (!task.IsFaulted()) return "<not faulted>";
        try {
            std::rethrow_exception(task.Exception());
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }
    // Reads and empties in one step, so each call gives only what happened since the last one.
    static std::vector<std::string> TakeJournal() { return std::exchange(Journal(), {}); }

    // Declared first, so it is built before the other members and destroyed after them, and it is
    // there for messages logged during setup and teardown.
    engine::LogCapture log;
    engine::content::ContentDatabase content;
    engine::Player player;
    engine::Addressables assets;
    std::shared_ptr<engine::Scene> base;
    std::shared_ptr<Hearthkit::EventBus::EventBus> bus = std::make_shared<Hearthkit::EventBus::EventBus>();
    std::shared_ptr<tests::RecordingAnalytics> analytics = std::make_shared<tests::RecordingAnalytics>();
    std::shared_ptr<engine::di::Container> container = engine::di::Container::Create();
    std::shared_ptr<Hearthkit::AssetCatalog::IAssetCatalogService> catalog;
};

} // namespace servicestest
