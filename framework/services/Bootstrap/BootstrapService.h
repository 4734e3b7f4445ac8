#pragma once
// Runs the boot: loading scene, every boot action by descending priority (stable for ties), then
// the post-loading scene; Finish unloads the loading scene and reports the total boot time.
#include "engine/di/Types.h"
#include "engine/time/Stopwatch.h"
#include "framework/core/Actions/IBootAction.h"
#include "framework/core/Analytics/IAnalyticsService.h"
#include "framework/services/Bootstrap/IBootstrapService.h"
#include "framework/services/Bootstrap/IBootstrapSettings.h"
#include "framework/services/Scene/ISceneService.h"

#include <memory>
#include <optional>
#include <vector>

namespace Hearthkit::Bootstrap {

class BootstrapService final : public IBootstrapService, public std::enable_shared_from_this<BootstrapService> {
public:
    using Interfaces = engine::di::Types<IBootstrapService>;
    using Inject = engine::di::Deps<Scene::ISceneService, IBootstrapSettings, engine::di::All<Actions::IBootAction>,
                                    Analytics::IAnalyticsService>;

    BootstrapService(std::shared_ptr<Scene::ISceneService> sceneService, std::shared_ptr<IBootstrapSettings> settings,
                     std::vector<std::shared_ptr<Actions::IBootAction>> bootActions,
                     std::shared_ptr<Analytics::IAnalyticsService> analyticsService);

    engine::Task<> Run() override;
    // Fails its task when Run has not been called.
    engine::Task<> Finish() override;

    const std::vector<std::shared_ptr<Actions::IBootAction>>& BootActions() const { return _bootActions; }

    // The failure of the latest Run once its task has faulted, else none: for what waits on the
    // boot without awaiting it (a run without a person).
    std::exception_ptr RunFailure() const noexcept { return _run.IsFaulted() ? _run.Exception() : nullptr; }

private:
    static engine::Task<> RunAsync(std::shared_ptr<BootstrapService> self);
    static engine::Task<> FinishAsync(std::shared_ptr<BootstrapService> self);
    static engine::Task<> ExecuteBootAction(std::shared_ptr<BootstrapService> self, std::shared_ptr<Actions::IBootAction> bootAction);

    std::shared_ptr<Scene::ISceneService> _sceneService;
    std::shared_ptr<IBootstrapSettings> _settings;
    std::shared_ptr<Analytics::IAnalyticsService> _analyticsService;
    std::vector<std::shared_ptr<Actions::IBootAction>> _bootActions;
    std::optional<engine::Stopwatch> _stopwatch;
    engine::Task<> _run; // the latest Run
};

} // namespace Hearthkit::Bootstrap
