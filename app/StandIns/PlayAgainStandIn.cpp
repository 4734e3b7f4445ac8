#include "app/StandIns/PlayAgainStandIn.h"

#include "engine/core/Player.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/Log.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/services/Scene/ISceneDefinition.h"
#include "game/data/Scenes/SceneDefinitions.h"

namespace Tumblewick::App {

std::shared_ptr<PlayAgainStandIn> PlayAgainStandIn::Attach(engine::Player& player) {
    auto project = engine::di::ProjectContext::Find(player);
    if (!project) return nullptr;
    auto bus = project->GetContainer()->TryResolve<Hearthkit::EventBus::IEventBus>();
    if (!bus) return nullptr;
    auto standIn = std::make_shared<PlayAgainStandIn>(bus, player);
    bus->AddListener<Level::Events::LevelServiceInitializedEvent>(standIn);
    bus->AddListener<Gameplay::Events::StartGameEvent>(standIn);
    bus->AddListener<Gameplay::Events::CharacterDeathEvent>(standIn);
    bus->AddListener<Gameplay::Intro::Events::StartOutroEvent>(standIn);
    return standIn;
}

PlayAgainStandIn::PlayAgainStandIn(std::shared_ptr<Hearthkit::EventBus::IEventBus> bus, engine::Player& player)
    : _bus(std::move(bus)), _player(player) {}

PlayAgainStandIn::~PlayAgainStandIn() = default;

void PlayAgainStandIn::PlayerActed() {
    if (!_levelReady || _running || _framesToReload >= 0) return;
    engine::Forget(_bus->Dispatch(Gameplay::Events::StartGameEvent{}));
}

void PlayAgainStandIn::AfterFrame() {
    if (_framesToReload < 0 || --_framesToReload > 0) return;
    _framesToReload = -1;
    _levelReady = false;
    // Straight through the engine: the scene service keeps the game scene's definition loaded
    // throughout, and a single-mode load replaces the scene with a fresh one.
    auto game = Scenes::SceneDefinitions::GameScene();
    if (!game) {
        engine::Log::Warning("The game scene cannot be loaded again: it has no scene definition");
        return;
    }
    _player.Scenes().LoadScene(game->AssetAddress().RuntimeKey(), engine::LoadSceneMode::Single);
}

void PlayAgainStandIn::RunEnded() {
    if (!_running) return;
    _running = false;
    _framesToReload = FramesBeforeReload;
}

engine::Task<> PlayAgainStandIn::OnEvent(Level::Events::LevelServiceInitializedEvent) {
    _levelReady = true;
    return engine::Task<>::Completed();
}

engine::Task<> PlayAgainStandIn::OnEvent(Gameplay::Events::StartGameEvent) {
    _running = true;
    return engine::Task<>::Completed();
}

engine::Task<> PlayAgainStandIn::OnEvent(Gameplay::Events::CharacterDeathEvent) {
    RunEnded();
    return engine::Task<>::Completed();
}

engine::Task<> PlayAgainStandIn::OnEvent(Gameplay::Intro::Events::StartOutroEvent) {
    RunEnded();
    return engine::Task<>::Completed();
}

} // namespace Tumblewick::App
