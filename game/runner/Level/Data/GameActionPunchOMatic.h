#pragma once
#include <memory>

#include "game/runner/GameActions/Blinking/GameActionBlinking.h"
#include "game/runner/Level/Data/GameActionPowerUps.h"

namespace Tumblewick::Level::Data {

// The gloves: break obstacles for coins while they run.
class GameActionPunchOMatic : public GameActionPowerUps {
public:
    int CoinsRewardOnDestroy() const noexcept { return _coinsRewardOnDestroy; }
    const std::shared_ptr<GameActions::Blinking::GameActionBlinking>& BlinkBeforeStop() const noexcept { return _blinkBeforeStop; }
    const std::shared_ptr<GameActions::Blinking::GameActionBlinking>& BlinkAfterStop() const noexcept { return _blinkAfterStop; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameActionPunchOMatic>& f);
    void Validate(const engine::content::ReadContext& ctx) const;
    int _coinsRewardOnDestroy = 0;
    std::shared_ptr<GameActions::Blinking::GameActionBlinking> _blinkBeforeStop;
    std::shared_ptr<GameActions::Blinking::GameActionBlinking> _blinkAfterStop;
    bool _isBlinking = false;
    int _obstaclesDestroyed = 0;
};

} // namespace Tumblewick::Level::Data
