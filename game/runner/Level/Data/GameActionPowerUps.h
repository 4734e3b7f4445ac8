#pragma once
#include <string>

#include "framework/services/AssetCatalog/AssetAddress.h"
#include "game/runner/Level/Data/GameAction.h"

namespace Tumblewick::Level::Data {

// The base of the power-ups (gloves, rocket).
class GameActionPowerUps : public GameAction {
public:
    // The icon the in-run power-up panel shows.
    const Hearthkit::AssetCatalog::AssetAddress& IconAssetAddress() const noexcept { return _iconAssetAddress; }
    bool IsPausableInBonusPath() const noexcept { return _isPausableInBonusPath; }
    // "none", "gloves" or "rocket".
    const std::string& PowerupConstantType() const noexcept { return _powerupConstantType; }
    // While true the power-up's timer stands still.
    bool IsPaused = false;
    // Pauses only a power-up that pauses on bonus paths.
    virtual void SetPause(bool isPaused) {
        if (_isPausableInBonusPath) IsPaused = isPaused;
    }
    // The first end condition's time when that condition is an active timer, else 0.
    float MaxTime() const;

protected:
    Hearthkit::AssetCatalog::AssetAddress _iconAssetAddress;
    bool _isPausableInBonusPath = false;
    std::string _powerupConstantType = "none";

    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameActionPowerUps>& f);
};

} // namespace Tumblewick::Level::Data
