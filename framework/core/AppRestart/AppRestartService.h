#pragma once
// Announces the restart and waits for its listeners, loads the first scene of the build in place of
// every open scene, then announces the restart and waits again. Each call runs its own sequence.
#include "engine/di/Types.h"
#include "engine/tasks/Detached.h"
#include "framework/core/AppRestart/IAppRestartService.h"
#include "framework/core/EventBus/IEventBus.h"

#include <memory>

namespace Hearthkit::AppRestart {

class AppRestartService : public IAppRestartService, public std::enable_shared_from_this<AppRestartService> {
public:
    using Inject = engine::di::Deps<EventBus::IEventBus>;
    explicit AppRestartService(std::shared_ptr<EventBus::IEventBus> eventBus);

    void RestartApp() final;

protected:
    // Asks the engine to load build index 0 in single mode; returns without waiting for the load.
    virtual void LoadFirstScene();

private:
    static engine::Detached RestartSequence(std::shared_ptr<AppRestartService> self);

    const std::shared_ptr<EventBus::IEventBus> _eventBus;
};

} // namespace Hearthkit::AppRestart
