#pragma once
#include <memory>
#include <string>

#include "framework/services/AssetCatalog/AssetAddress.h"
#include "game/runner/Level/Data/GameAction.h"
#include "game/runner/Level/Data/TriggerData.h"

namespace Tumblewick::Analytics {
class AnalyticsEventTracker;
}
namespace Tumblewick::Audio {
class IAudioService;
}
namespace Tumblewick::Powerup {
class IPowerupService;
}
namespace Tumblewick::Title::Models {
class PowerupModel;
}

namespace Tumblewick::Level::Data {

// The base of the power-ups (gloves, rocket). A started power-up lasts its current duration from
// the power-up service: its end conditions become that one active timer.
class GameActionPowerUps : public GameAction, public std::enable_shared_from_this<GameActionPowerUps> {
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

    void Initialize() override;
    // Takes the duration (an id the service does not know keeps the authored end conditions, with
    // a warning), announces the power-up and plays its sound.
    void OnStart() override;
    // Counts unless paused.
    void OnUpdate(float deltaTime) override;
    // Another pick-up while it runs: its full duration again from now, without asking anew.
    void OnReset() override;
    void OnStop() override;
    // These end it without a sound.
    void OnDeath() override;
    void OnFinishGame() override;
    void OnQuitGame() override;

protected:
    Hearthkit::AssetCatalog::AssetAddress _iconAssetAddress;
    bool _isPausableInBonusPath = false;
    std::string _powerupConstantType = "none";

    std::shared_ptr<Powerup::IPowerupService> _powerupService;
    std::shared_ptr<Audio::IAudioService> AudioService;
    std::shared_ptr<Analytics::AnalyticsEventTracker> AnalyticsEventTracker;
    // None when the power-up service does not know the id.
    std::shared_ptr<Title::Models::PowerupModel> _powerupModel;
    // The end condition a start sets to the current duration: made once, with the action.
    std::shared_ptr<TriggerDataActiveTimer> _durationTimer = std::make_shared<TriggerDataActiveTimer>();

    // The timer that an end-time comparison reads: Timer >= the end minus the nested action's time.
    bool ReachedTimeBeforeEnd(const GameAction& nested) const { return Timer >= GetEndConditionTime() - nested.GetEndConditionTime(); }

    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameActionPowerUps>& f);

private:
    void EndQuietly();
    void TrackCollected();
};

} // namespace Tumblewick::Level::Data
