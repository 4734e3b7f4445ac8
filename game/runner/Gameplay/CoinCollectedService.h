/*
 * Keeps the run's coin count in memory behind ICoinCollectedService. Inject names the event bus as
 * the constructor's dependency. The event sent by CollectCoins carries no amount, so listeners ask
 * GetCoins for the total.
 */
#pragma once
#include <memory>

#include "engine/di/Types.h"
#include "game/runner/Gameplay/ICoinCollectedService.h"

namespace Hearthkit::EventBus {
class IEventBus;
}

namespace Tumblewick::Gameplay {

class CoinCollectedService final : public ICoinCollectedService {
public:
    using Interfaces = engine::di::Types<ICoinCollectedService>;
    using Inject = engine::di::Deps<Hearthkit::EventBus::IEventBus>;
    explicit CoinCollectedService(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus) : _eventBus(std::move(eventBus)) {}

    void CollectCoins(int amount) override;
    int GetCoins() override { return _coinsCollected; }
    // Dispatches nothing, so listeners are not told of the drop to zero.
    void ResetCoins() override { _coinsCollected = 0; }

private:
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    int _coinsCollected = 0;
};

} // namespace Tumblewick::Gameplay
