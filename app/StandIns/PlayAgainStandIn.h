#pragma once
// Until the game has its menu and screens: a key press or a click starts the run (StartGameEvent,
// as a scripted run sends it) once the level is built, and a while after the outro starts or the
// hero dies the game scene is loaded again for the next run. Used by the window front end; it is
// replaced, not kept beside, when the menu lands.
#include "framework/core/EventBus/IEventListener.h"
#include "game/runner/Gameplay/Events/CharacterDeathEvent.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"
#include "game/runner/Gameplay/Intro/Events/StartOutroEvent.h"
#include "game/runner/Level/Events/LevelServiceInitializedEvent.h"

#include <memory>

namespace engine {
class Player;
}
namespace Hearthkit::EventBus {
class IEventBus;
}

namespace Tumblewick::App {

class PlayAgainStandIn final : public Hearthkit::EventBus::IEventListener<Level::Events::LevelServiceInitializedEvent>,
                               public Hearthkit::EventBus::IEventListener<Gameplay::Events::StartGameEvent>,
                               public Hearthkit::EventBus::IEventListener<Gameplay::Events::CharacterDeathEvent>,
                               public Hearthkit::EventBus::IEventListener<Gameplay::Intro::Events::StartOutroEvent> {
public:
    // Frames between the end of a run and the reload: two seconds at the authored step.
    static constexpr int FramesBeforeReload = 100;

    // Listens on the application's event bus; null when the project context has none.
    static std::shared_ptr<PlayAgainStandIn> Attach(engine::Player& player);
    ~PlayAgainStandIn() override;

    // A key press, or a click away from the UI: starts the run when the level is built and no run is going.
    void PlayerActed();
    // Once per frame, after it: loads the game scene again when a finished run's wait is over.
    void AfterFrame();

    bool RunGoing() const { return _running; }

    engine::Task<> OnEvent(Level::Events::LevelServiceInitializedEvent) override;
    engine::Task<> OnEvent(Gameplay::Events::StartGameEvent) override;
    engine::Task<> OnEvent(Gameplay::Events::CharacterDeathEvent) override;
    engine::Task<> OnEvent(Gameplay::Intro::Events::StartOutroEvent) override;

    explicit PlayAgainStandIn(std::shared_ptr<Hearthkit::EventBus::IEventBus> bus, engine::Player& player);

private:
    void RunEnded();

    std::shared_ptr<Hearthkit::EventBus::IEventBus> _bus;
    engine::Player& _player;
    bool _levelReady = false;
    bool _running = false;
    int _framesToReload = -1; // -1: no reload due
};

} // namespace Tumblewick::App
