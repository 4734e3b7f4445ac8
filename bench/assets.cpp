// Loads of cached assets through the asset catalog and pooled lend-and-return cycles: time and heap
// allocations per operation, and how many loads reached the addressed-asset system.
#include "engine/assets/Addressables.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Player.h"
#include "engine/core/SceneTemplate.h"
#include "engine/di/Container.h"
#include "framework/core/EventBus/EventBus.h"
#include "framework/services/AssetCatalog/AssetCatalogInstaller.h"
#include "framework/services/AssetCatalog/IAssetCatalogService.h"
#include "framework/services/Pool/IPoolService.h"
#include "framework/services/Pool/PoolInstaller.h"

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <filesystem>

namespace {

// Everything one benchmark run needs, built afresh for each run. Member order matters: Assets is
// constructed from Content and Player, so both must be declared before it, and they are destroyed
// after it.
struct Services {
    engine::content::ContentDatabase Content{std::filesystem::path(TW_SOURCE_DIR) / "tests/fixtures/content-assets"};
    engine::Player Player{Headless()};
    engine::Addressables Assets{Content, Player};
    std::shared_ptr<engine::di::Container> Container = engine::di::Container::Create();
    std::shared_ptr<Hearthkit::AssetCatalog::IAssetCatalogService> Catalog;
    std::shared_ptr<Hearthkit::Pool::IPoolService> Pools;

    Services() {
        engine::SceneTemplate::Install(Player.Scenes(), Content);
        Player.Scenes().CreateScene("Base");
        Container->Bind<Hearthkit::EventBus::IEventBus>().To<Hearthkit::EventBus::EventBus>().AsSingle();
        Hearthkit::AssetCatalog::AssetCatalogInstaller().Install(*Container);
        Hearthkit::Pool::PoolInstaller().Install(*Container);
        // The bindings and installers come before Start, and the services are resolved after it.
        Container->Start();
        Catalog = Container->Resolve<Hearthkit::AssetCatalog::IAssetCatalogService>();
        Pools = Container->Resolve<Hearthkit::Pool::IPoolService>();
    }
    // Disposes the container while the player, content and assets still exist, as members are
    // destroyed only after this body.
    ~Services() { Container->Dispose(); }
    // Static because it supplies the Player's constructor argument while Services is still being
    // built.
    static engine::PlayerSettings Headless() {
        engine::PlayerSettings settings;
        settings.Headless = true;
        return settings;
    }
};

void BM_CachedTemplateLoad(benchmark::State& state) {
    Services services;
    const std::string key = "Crate";
    (void)services.Catalog->LoadAssetAsync<const engine::ObjectTemplate>(key);
    // Counting starts after the first load above, so the cost of filling the cache stays out of
    // the average.
    long before = bench::Allocations();
    for (auto _ : state) {
        auto load = services.Catalog->LoadAssetAsync<const engine::ObjectTemplate>(key);
        benchmark::DoNotOptimize(load.Result());
    }
    // An average over the timed loop: 3000 allocations in 1000 iterations give 3 per load.
    state.counters["allocs_per_load"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    // This count includes the warm-up load, so it stays at 1 when the catalog answers all the
    // timed loads from its cache.
    state.counters["system_loads"] = services.Assets.LoadCount(key);
}
BENCHMARK(BM_CachedTemplateLoad);

void BM_PoolLendAndReturn(benchmark::State& state) {
    Services services;
    const std::string key = "Crate";
    auto parent = engine::GameObject::Create("Row");
    // One lend and return before counting leaves the setup cost of the first object out of the
    // measurement.
    services.Pools->ReturnPooledObject(services.Pools->GetPooledObjectAsync(key, parent->GetTransform()).Result());
    long before = bench::Allocations();
    for (auto _ : state) {
        auto lend = services.Pools->GetPooledObjectAsync(key, parent->GetTransform());
        // Returning the object within the same iteration keeps at most one lent at a time, so the
        // loop measures reuse and not pool growth.
        services.Pools->ReturnPooledObject(lend.Result());
    }
    state.counters["allocs_per_cycle"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    state.counters["system_loads"] = services.Assets.LoadCount(key);
}
BENCHMARK(BM_PoolLendAndReturn);

} // namespace

BENCHMARK_MAIN();
