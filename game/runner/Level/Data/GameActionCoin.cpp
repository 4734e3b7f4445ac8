/*
 * Reports one collected coin to the coin service each time the action starts.
 */
#include "game/runner/Level/Data/GameActionCoin.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "game/runner/Gameplay/ICoinCollectedService.h"

namespace Tumblewick::Level::Data {

void GameActionCoin::Initialize() {
    GameAction::Initialize();
    _coinCollectedService = Container->Resolve<Gameplay::ICoinCollectedService>();
}

void GameActionCoin::OnStart() {
    // Must come first: on the first start it runs Initialize, which resolves the service used
    // below.
    GameAction::OnStart();
    _coinCollectedService->CollectCoins(1);
}

TW_REGISTER_TYPE(GameAction);
TW_REGISTER_TYPE(GameActionCoin);
} // namespace Tumblewick::Level::Data
