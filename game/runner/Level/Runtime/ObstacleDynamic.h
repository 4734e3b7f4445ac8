#pragma once
// A moving obstacle (a car): hidden until the hero comes within DistanceUntilActive rows, then shown
// further down the track and moved toward the hero so that it stands on its own row exactly when he
// gets there, then on for Size + 6 rows, freeing its grid cells as it leaves them. Collectables
// attached to it ride along and go back to their pool at the end of its travel. Its movement runs in
// physics steps; a death pauses it and a revive or a speed change re-times it.
#include <memory>
#include <vector>

#include "engine/content/Access.h"
#include "engine/content/ReadContext.h"
#include "engine/tween/Sequence.h"
#include "framework/core/EventBus/IEventListener.h"
#include "game/runner/Gameplay/Events/CharacterChangedSpeed.h"
#include "game/runner/Gameplay/Events/CharacterDeathEvent.h"
#include "game/runner/Gameplay/Events/CharacterReachedNewRow.h"
#include "game/runner/Gameplay/Events/ResumeGameEvent.h"
#include "game/runner/Level/Runtime/Obstacle.h"
#include "game/runner/Level/Runtime/RowListener.h"

namespace Tumblewick::CharacterMovement {
class CharacterSettings;
}

namespace Tumblewick::Level::Runtime {

class ObstacleDynamic : public Obstacle,
                        public RowListener,
                        public Hearthkit::EventBus::IEventListener<Gameplay::Events::CharacterDeathEvent>,
                        public Hearthkit::EventBus::IEventListener<Gameplay::Events::CharacterChangedSpeed>,
                        public Hearthkit::EventBus::IEventListener<Gameplay::Events::ResumeGameEvent> {
public:
    static constexpr int OvershootUnits = 6;
    static constexpr float HelpingOffset = 0.3f;
    // Speeds at or below this keep it where it is until the next speed change.
    static constexpr float MinSpeed = 1e-4f;

    using Inject = engine::di::Deps<Hearthkit::EventBus::IEventBus, engine::di::Optional<CharacterMovement::CharacterSettings>,
                                    ILevelService, engine::di::Optional<Audio::IAudioService>, Hearthkit::Pool::IPoolService,
                                    engine::di::Optional<Gameplay::IGameplayService>>;
    void Construct(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus,
                   std::shared_ptr<CharacterMovement::CharacterSettings> characterSettings, std::shared_ptr<ILevelService> levelService,
                   std::shared_ptr<Audio::IAudioService> audioService, std::shared_ptr<Hearthkit::Pool::IPoolService> poolService,
                   std::shared_ptr<Gameplay::IGameplayService> gameplayService);

    void Initialize(const std::shared_ptr<Data::ObstacleDataCell>& data, int lane, int yLayer, int rowIndex, const std::string& blockId,
                    const BlockCollectables& blockCollectables) override;

    engine::Task<> OnEvent(Gameplay::Events::CharacterReachedNewRow eventInstance) override;
    // Its row less DistanceUntilActive.
    int FirstRowThatMatters() const override;
    engine::Task<> OnEvent(Gameplay::Events::CharacterDeathEvent eventInstance) override;
    engine::Task<> OnEvent(std::shared_ptr<Gameplay::Events::CharacterChangedSpeed> eventInstance) override;
    engine::Task<> OnEvent(Gameplay::Events::ResumeGameEvent eventInstance) override;

    bool IsActivated() const noexcept { return _isActivated; }
    bool IsCheckingMoveCollision() const noexcept { return _checkMoveCollision; }
    float TimeUntilHeroReachesPosition() const noexcept { return _timeUntilWibbetReachesPosition; }
    float OriginalPosition() const noexcept { return _originalPosition; }
    const std::vector<std::shared_ptr<engine::GameObject>>& AttachedCollectables() const noexcept { return _collectablesGOAttached; }

    static void Describe(engine::content::Fields<ObstacleDynamic>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    friend struct engine::content::Access;
    void Validate(const engine::content::ReadContext& ctx) const;

    void CheckActivation(int z);
    void PlaceBack(float time);
    void StartMovement(float time);
    void Recalculate(float z);
    void StopMovement();
    float TimeToReach(float heroZ) const;
    void ReturnAttachedCollectables();

    int _distanceUntilActive = 0;
    float _unitsPerSecond = 1.f;
    Audio::AudioEnum _arrivedPositionSoundKey = Audio::AudioEnum::None;
    std::shared_ptr<CharacterMovement::CharacterSettings> _characterSettings;

    bool _checkMoveCollision = false;
    bool _isActivated = false;
    int _nextThresholdToMove = 1;
    std::shared_ptr<engine::Sequence> _moveSequence;
    float _originalPosition = 0.f;
    float _timeUntilWibbetReachesPosition = 0.f;
    std::vector<std::shared_ptr<engine::GameObject>> _collectablesGOAttached;
    float _spaceUntilWibbetCollisionsInsideRow = 0.75f;
    float _currentSpeed = 0.f;
};

} // namespace Tumblewick::Level::Runtime
