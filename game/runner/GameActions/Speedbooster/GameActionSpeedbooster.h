#pragma once
#include <memory>

#include "game/runner/GameActions/Acceleration/GameActionAcceleration.h"
#include "game/runner/GameActions/RestoreSpeed/GameActionRestoreSpeed.h"

namespace Hearthkit::EventBus {
class IEventBus;
}
namespace Tumblewick::Gameplay {
class IGameActionService;
}

namespace Tumblewick::GameActions::Speedbooster {

// A speed-up while it runs and a slow-down after it.
class GameActionSpeedbooster : public Level::Data::GameAction {
public:
    const std::shared_ptr<Acceleration::GameActionAcceleration>& AccelerationAction() const noexcept { return _acceleration; }
    const std::shared_ptr<RestoreSpeed::GameActionRestoreSpeed>& DecelerationAction() const noexcept { return _deceleration; }

    // Gives both halves the booster's camera effect.
    void Initialize() override;
    // Holds CustomSpeed and queues the acceleration.
    void OnStart() override;
    // Queues the deceleration.
    void OnStop() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameActionSpeedbooster>& f);
    void Validate(const engine::content::ReadContext& ctx) const;
    std::shared_ptr<Acceleration::GameActionAcceleration> _acceleration;
    std::shared_ptr<RestoreSpeed::GameActionRestoreSpeed> _deceleration;
    std::shared_ptr<Gameplay::IGameActionService> _gameActionService;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
};

} // namespace Tumblewick::GameActions::Speedbooster
