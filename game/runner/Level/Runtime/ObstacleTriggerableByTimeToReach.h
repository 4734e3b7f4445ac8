#pragma once
// An obstacle that acts once per lend when the hero is fewer than TimeToReach seconds away at his
// current speed; the distance follows every speed change.
#include "framework/core/EventBus/IEventListener.h"
#include "game/runner/Gameplay/Events/CharacterChangedSpeed.h"
#include "game/runner/Gameplay/Events/CharacterReachedNewRow.h"
#include "game/runner/Level/Runtime/Obstacle.h"
#include "game/runner/Level/Runtime/RowListener.h"

namespace Tumblewick::Level::Runtime {

class ObstacleTriggerableByTimeToReach : public Obstacle,
                                         public RowListener,
                                         public Hearthkit::EventBus::IEventListener<Gameplay::Events::CharacterChangedSpeed> {
public:
    void Initialize(const std::shared_ptr<Data::ObstacleDataCell>& data, int lane, int yLayer, int rowIndex, const std::string& blockId,
                    const BlockCollectables& blockCollectables) override;
    // The first row within the distance of the current speed.
    int FirstRowThatMatters() const override;
    engine::Task<> OnEvent(Gameplay::Events::CharacterReachedNewRow eventInstance) override;
    engine::Task<> OnEvent(std::shared_ptr<Gameplay::Events::CharacterChangedSpeed> eventInstance) override;

    // speed x TimeToReach, or 0 when either is not above 0.
    float CalculateExtraRows(float characterSpeed) const;
    float DistanceUntilActive() const noexcept { return _distanceUntilActive; }
    bool IsActivated() const noexcept { return _isActivated; }

    static void Describe(engine::content::Fields<ObstacleTriggerableByTimeToReach>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void DoAction(const Gameplay::Events::CharacterReachedNewRow& eventInstance) = 0;

    float _timeToReach = 0.f;
    bool _isActivated = false;
    float _distanceUntilActive = 0.f;
};

} // namespace Tumblewick::Level::Runtime
