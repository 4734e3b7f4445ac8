#pragma once
// A run without a person: once the game scene's level is built it starts the run (StartGameEvent,
// dispatched in the same frame's update, after every listener of the build has taken the level),
// and it ends the process's run when the outro starts or when the hero has been dead for
// DeadSeconds with nothing to revive him. The scripted input itself comes from the game scene's
// container (ScriptedInputInstaller).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Player.h"
#include "framework/core/EventBus/IEventListener.h"
#include "game/runner/Gameplay/Events/CharacterDeathEvent.h"
#include "game/runner/Gameplay/Events/ResumeGameEvent.h"
#include "game/runner/Gameplay/Intro/Events/StartOutroEvent.h"
#include "game/runner/Level/Events/LevelServiceInitializedEvent.h"

namespace Hearthkit::EventBus {
class IEventBus;
}

namespace Tumblewick::App {

class ScriptedRun final : public Hearthkit::EventBus::IEventListener<Level::Events::LevelServiceInitializedEvent>,
                          public Hearthkit::EventBus::IEventListener<Gameplay::Intro::Events::StartOutroEvent>,
                          public Hearthkit::EventBus::IEventListener<Gameplay::Events::CharacterDeathEvent>,
                          public Hearthkit::EventBus::IEventListener<Gameplay::Events::ResumeGameEvent>,
                          public std::enable_shared_from_this<ScriptedRun> {
public:
    static constexpr float DeadSeconds = 3.f;
    enum class Outcome { Running, OutroReached, HeroDied };

    ScriptedRun(engine::Player& player, std::shared_ptr<Hearthkit::EventBus::IEventBus> bus, std::function<std::int64_t()> step);
    ~ScriptedRun() override;

    // Registers on the bus and with the player's update; Detach undoes both.
    void Attach();
    void Detach();

    Outcome GetOutcome() const noexcept { return _outcome; }
    // The physics step at which the run ended (or -1).
    std::int64_t EndStep() const noexcept { return _endStep; }
    static const char* Describe(Outcome outcome);

    engine::Task<> OnEvent(Level::Events::LevelServiceInitializedEvent eventInstance) override;
    engine::Task<> OnEvent(Gameplay::Intro::Events::StartOutroEvent eventInstance) override;
    engine::Task<> OnEvent(Gameplay::Events::CharacterDeathEvent eventInstance) override;
    engine::Task<> OnEvent(Gameplay::Events::ResumeGameEvent eventInstance) override;

private:
    void Update();
    void End(Outcome outcome);

    engine::Player& _player;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _bus;
    std::function<std::int64_t()> _step;
    engine::Player::HookToken _hook = 0;
    bool _attached = false;
    bool _startPending = false;
    bool _started = false;
    std::int64_t _deathStep = -1;
    std::int64_t _endStep = -1;
    Outcome _outcome = Outcome::Running;
};

} // namespace Tumblewick::App
