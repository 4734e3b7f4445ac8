#pragma once
#include <memory>

#include "game/runner/GameActions/Acceleration/GameActionAcceleration.h"
#include "game/runner/GameActions/RestoreSpeed/GameActionRestoreSpeed.h"

namespace Tumblewick::GameActions::Speedbooster {

// A speed-up while it runs and a slow-down after it.
class GameActionSpeedbooster : public Level::Data::GameAction {
public:
    const std::shared_ptr<Acceleration::GameActionAcceleration>& AccelerationAction() const noexcept { return _acceleration; }
    const std::shared_ptr<RestoreSpeed::GameActionRestoreSpeed>& DecelerationAction() const noexcept { return _deceleration; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameActionSpeedbooster>& f);
    void Validate(const engine::content::ReadContext& ctx) const;
    std::shared_ptr<Acceleration::GameActionAcceleration> _acceleration;
    std::shared_ptr<RestoreSpeed::GameActionRestoreSpeed> _deceleration;
};

} // namespace Tumblewick::GameActions::Speedbooster
