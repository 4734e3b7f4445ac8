#pragma once
// Until the game has its menu: a key press or a click away from the UI starts the intro
// (StartIntroEvent, as a scripted run sends it) once the game scene's level is built, once per
// build. The end-of-run popups reload the game scene, whose new level takes the next press. Used by
// the window front end; it is replaced, not kept beside, when the menu lands.
#include "framework/core/EventBus/IEventListener.h"
#include "game/runner/Gameplay/Intro/Events/StartIntroEvent.h"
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
                               public Hearthkit::EventBus::IEventListener<Gameplay::Intro::Events::StartIntroEvent> {
public:
    // Listens on the application's event bus; null when the project context has none.
    static std::shared_ptr<PlayAgainStandIn> Attach(engine::Player& player);

    // Starts the intro when the level is built and its run has not started.
    void PlayerActed();
    bool RunStarted() const { return !_levelReady; }

    engine::Task<> OnEvent(Level::Events::LevelServiceInitializedEvent) override;
    engine::Task<> OnEvent(Gameplay::Intro::Events::StartIntroEvent) override;

    explicit PlayAgainStandIn(std::shared_ptr<Hearthkit::EventBus::IEventBus> bus) : _bus(std::move(bus)) {}

private:
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _bus;
    bool _levelReady = false;
};

} // namespace Tumblewick::App
