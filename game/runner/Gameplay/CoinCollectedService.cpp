/*
 * Adds to the coin count, clamped to the 32-bit range, then announces the change on the event bus.
 */
#include "game/runner/Gameplay/CoinCollectedService.h"

#include <cstdint>

#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Gameplay/Events/CoinCollectedEvent.h"

namespace Tumblewick::Gameplay {

void CoinCollectedService::CollectCoins(int amount) {
    // Widened: signed overflow is undefined here.
    const long long total = static_cast<long long>(_coinsCollected) + amount;
    // With the count at INT32_MAX, adding 1 leaves it there; a negative amount lowers the count,
    // at most to INT32_MIN.
    _coinsCollected = total > INT32_MAX ? INT32_MAX : (total < INT32_MIN ? INT32_MIN : static_cast<int>(total));
    // The count is stored before the dispatch, so a listener that calls GetCoins sees the new
    // total.
    engine::Forget(_eventBus->Dispatch(Events::CoinCollectedEvent{}));
}

} // namespace Tumblewick::Gameplay
