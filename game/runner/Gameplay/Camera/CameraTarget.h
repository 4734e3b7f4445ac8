#pragma once
// On the game scene: the follow point that the run cameras track. Each physics step of the race it
// stands beside the hero: sideways by lane (the track's middle during a pipe spin), at the hero's
// row, and at a height that stays at the take-off level through a jump, eases to a new level after
// landing, drops with the hero at once when he falls below it, and never goes below the ground.
// The scene places it after the hero, so its physics step reads the hero's place of the same step.
#include <memory>

#include "engine/content/Ref.h"
#include "engine/core/Component.h"
#include "engine/di/Types.h"
#include "engine/math/Vector3.h"
#include "framework/core/EventBus/IEventListener.h"
#include "game/runner/CharacterMovement/CharacterController.h"
#include "game/runner/Gameplay/Events/RepositionCharacterAfterReviveGameEvent.h"
#include "game/runner/Gameplay/Events/StateChangedEvent.h"

namespace engine::content {
template <class T>
class Fields;
}
namespace Hearthkit::EventBus {
class IEventBus;
}
namespace Tumblewick::Level {
class ILevelService;
}
namespace Tumblewick::Gameplay::Gameplay::Camera {
class CameraSettings;
}

namespace Tumblewick::Gameplay {

class IGameplayService;

class CameraTarget : public engine::Component,
                     public Hearthkit::EventBus::IEventListener<Events::StateChangedEvent>,
                     public Hearthkit::EventBus::IEventListener<Events::RepositionCharacterAfterReviveGameEvent> {
public:
    using Inject = engine::di::Deps<Gameplay::Camera::CameraSettings, IGameplayService, Hearthkit::EventBus::IEventBus, Level::ILevelService>;
    void Construct(std::shared_ptr<Gameplay::Camera::CameraSettings> cameraSettings, std::shared_ptr<IGameplayService> gameplayService,
                   std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<Level::ILevelService> levelService);

    // What the follow point reads of the hero in one update.
    struct HeroView {
        bool Falling = false;          // a falling state, or one derived from it (jump-falling, diving)
        bool RunningOrSliding = false; // on the ground
        bool PipeSpinning = false;
        float Height = 0.f;            // world height
        int YLevel = 0;                // grid level
        int Lane = 1;
        float Z = 0.f;                 // world row
    };

    // Places the follow point by the hero's state; forceY jumps to the target height at once.
    void UpdateCameraTarget(bool forceY);
    // The placement for that view of the hero, advancing the eased height by deltaTime.
    engine::Vector3 Follow(const HeroView& hero, bool forceY, float deltaTime);
    int TargetY() const noexcept { return _targetY; }
    float CurrentY() const noexcept { return _currentY; }

    engine::Task<> OnEvent(Events::StateChangedEvent e) override;
    engine::Task<> OnEvent(Events::RepositionCharacterAfterReviveGameEvent e) override;

    static void Describe(engine::content::Fields<CameraTarget>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    HeroView ReadHero() const;

    engine::content::Ref<CharacterMovement::CharacterController> _character;
    std::shared_ptr<Gameplay::Camera::CameraSettings> _cameraSettings;
    std::shared_ptr<IGameplayService> _gameplayService;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    std::shared_ptr<Level::ILevelService> _levelService;
    int _targetY = 0;
    float _currentY = 0.f;
};

} // namespace Tumblewick::Gameplay
