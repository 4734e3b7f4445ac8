/*
 * Takes the application from the boot scene to its first real scene, one awaited step after
 * another, and reports progress to the log and to analytics. Run and Finish are two halves joined
 * by the stopwatch: Run starts it, Finish needs it and stops it, so the reported total also covers
 * whatever the caller waits for in between. A step that fails ends its half at once, and the later
 * steps are skipped.
 */
#include "framework/services/Bootstrap/BootstrapService.h"

#include "engine/base/TypeName.h"
#include "engine/pools/CollectionPool.h"
#include "framework/core/Analytics/AnalyticsConstants.h"
#include "framework/core/Logger/HKLogger.h"

#include <fmt/format.h>

#include <algorithm>

namespace Hearthkit::Bootstrap {

using Analytics::AnalyticsConstants;
using Analytics::AnalyticsParameters;
using Logger::HKLogger;

namespace {
// The log names the action's class ("Hearthkit.UserData.Actions.LoadLocalUserDataBootAction").
std::string QualifiedClassName(const Actions::IBootAction& action) { return engine::detail::DottedTypeName(typeid(action)); }

// Lends a pooled dictionary for one LogEvent call; it goes back (cleared) also when LogEvent throws.
template <class Fill>
void LogWithParameters(Analytics::IAnalyticsService& analytics, const char* eventName, Fill fill) {
    auto parameters = engine::CollectionPool<AnalyticsParameters>::Lease();
    fill(*parameters);
    analytics.LogEvent(eventName, parameters.Get());
}
} // namespace

BootstrapService::BootstrapService(std::shared_ptr<Scene::ISceneService> sceneService, std::shared_ptr<IBootstrapSettings> settings,
                                   std::vector<std::shared_ptr<Actions::IBootAction>> bootActions,
                                   std::shared_ptr<Analytics::IAnalyticsService> analyticsService)
    : _sceneService(std::move(sceneService)),
      _settings(std::move(settings)),
      _analyticsService(std::move(analyticsService)),
      _bootActions(std::move(bootActions)) {}

engine::Task<> BootstrapService::Run() {
    // Kept as well as returned, so that RunFailure can look at it later; another Run replaces it.
    _run = RunAsync(shared_from_this());
    return _run;
}

engine::Task<> BootstrapService::Finish() { return FinishAsync(shared_from_this()); }

engine::Task<> BootstrapService::RunAsync(std::shared_ptr<BootstrapService> self) {
    HKLogger::Verbose("Bootstrapper Started");
    self->_analyticsService->LogEvent(AnalyticsConstants::BootstrapInitialized);
    // Its presence is also how Finish knows that Run was called.
    self->_stopwatch = engine::Stopwatch::StartNew();

    // Stable: equal priorities keep the container's order. Each Priority is read once.
    std::vector<std::pair<std::int32_t, std::shared_ptr<Actions::IBootAction>>> keyed;
    keyed.reserve(self->_bootActions.size());
    for (auto& action : self->_bootActions) keyed.emplace_back(action->Priority(), action);
    // Greater-than puts high priorities first: 50, 90, 90 becomes 90, 90, 50, with the two 90s in
    // their former order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::shared_ptr<Actions::IBootAction>> sorted;
    sorted.reserve(keyed.size());
    for (auto& entry : keyed) sorted.push_back(std::move(entry.second));
    // Stored so that BootActions() shows the order of execution; the loop below walks the local
    // copy, which a change to the member during a wait cannot disturb.
    self->_bootActions = sorted;

    HKLogger::Verbose("Loading Scene is being loaded...");
    // Additive, so the boot scene, whose controller is waiting for this run, stays loaded.
    auto loading = self->_sceneService->LoadSceneAsync(self->_settings->LoadingSceneDefinition(), engine::LoadSceneMode::Additive);
    co_await loading;
    self->_analyticsService->LogEvent(AnalyticsConstants::BoostrapLoadingSceneLoaded);

    // Strictly one at a time, so an action can rely on those of higher priority having finished.
    // If one fails, neither the remaining actions nor the post-loading scene are started.
    for (const auto& action : sorted) {
        auto executed = ExecuteBootAction(self, action);
        co_await executed;
    }

    HKLogger::Verbose("Post Loading Scene is being loaded...");
    // The loading scene is still present here and goes only in Finish, so there is no gap between
    // the two scenes.
    auto postLoading =
        self->_sceneService->LoadSceneAsync(self->_settings->PostLoadingAfterLoadingSceneDefinition(), engine::LoadSceneMode::Additive);
    co_await postLoading;
}

// Both pointers are taken by value, so the service and the action stay alive while the action is
// awaited.
engine::Task<> BootstrapService::ExecuteBootAction(std::shared_ptr<BootstrapService> self, std::shared_ptr<Actions::IBootAction> bootAction) {
    const std::string className = QualifiedClassName(*bootAction);
    HKLogger::Verbose(fmt::format("Executing IBootAction: {0}", className));
    // Times this action alone, including its asynchronous part. A failed action never reaches the
    // lines after the wait, so it leaves a start entry in the log but no duration and no analytics
    // event.
    auto stopwatch = engine::Stopwatch::StartNew();
    auto execution = bootAction->Execute(); // a throw here fails this task like a faulted one
    co_await execution;
    stopwatch.Stop();
    const std::int64_t duration = stopwatch.ElapsedMilliseconds();
    HKLogger::Verbose(fmt::format("IBootAction {0} took {1}ms", className, duration));
    LogWithParameters(*self->_analyticsService, AnalyticsConstants::BoostrapActionFinished, [&](AnalyticsParameters& p) {
        // Analytics gets the action's own Name(), whereas the log uses the class name; the two can
        // differ.
        p[AnalyticsConstants::BootstrapActionNameParam] = bootAction->Name();
        p[AnalyticsConstants::BootstrapActionPriorityParam] = bootAction->Priority();
        p[AnalyticsConstants::BootstrapActionDurationParam] = duration;
    });
}

engine::Task<> BootstrapService::FinishAsync(std::shared_ptr<BootstrapService> self) {
    if (!self->_stopwatch) throw engine::InvalidOperationException("BootstrapService.Finish was called before Run");
    // The settings build a new definition here, equal in name and address to the one used for the
    // load but not the same object.
    auto unloading = self->_sceneService->UnloadSceneAsync(self->_settings->LoadingSceneDefinition());
    co_await unloading;
    // Stopped only after the unload, so the total includes it.
    self->_stopwatch->Stop();
    const std::int64_t total = self->_stopwatch->ElapsedMilliseconds();
    HKLogger::Info(fmt::format("Bootstrapper took {0}ms", total));
    LogWithParameters(*self->_analyticsService, AnalyticsConstants::BoostrapFinished,
                      [&](AnalyticsParameters& p) { p[AnalyticsConstants::BootstrapDurationParam] = total; });
}

} // namespace Hearthkit::Bootstrap
