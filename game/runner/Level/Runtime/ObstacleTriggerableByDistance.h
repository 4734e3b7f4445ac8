#pragma once
// An obstacle that acts once per lend when the hero comes within a number of rows of it.
#include "framework/core/EventBus/IEventListener.h"
#include "game/runner/Gameplay/Events/CharacterReachedNewRow.h"
#include "game/runner/Level/Runtime/Obstacle.h"
#include "game/runner/Level/Runtime/RowListener.h"

namespace Tumblewick::Level::Runtime {

class ObstacleTriggerableByDistance : public Obstacle, public RowListener {
public:
    void Initialize(const std::shared_ptr<Data::ObstacleDataCell>& data, int lane, int yLayer, int rowIndex, const std::string& blockId,
                    const BlockCollectables& blockCollectables) override;
    engine::Task<> OnEvent(Gameplay::Events::CharacterReachedNewRow eventInstance) override;
    // The first row within the distance.
    int FirstRowThatMatters() const override;
    bool IsActivated() const noexcept { return _isActivated; }

    static void Describe(engine::content::Fields<ObstacleTriggerableByDistance>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Activates when not yet activated and (own row - z) < the distance.
    virtual void HandleReachedRow(const Gameplay::Events::CharacterReachedNewRow& eventInstance);
    virtual void DoAction(const Gameplay::Events::CharacterReachedNewRow& eventInstance) = 0;

    float _distanceUntilActive = 0.f;
    bool _isActivated = false;
};

} // namespace Tumblewick::Level::Runtime
