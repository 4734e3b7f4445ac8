/*
 * Turns a player's action into the event that starts the intro, gated by one flag. The level's
 * initialized event opens the gate and the intro's start event closes it, so Attach has to
 * subscribe to both.
 */
#include "app/StandIns/PlayAgainStandIn.h"

#include "engine/core/Player.h"
#include "engine/di/ProjectContext.h"
#include "framework/core/EventBus/IEventBus.h"

namespace Tumblewick::App {

std::shared_ptr<PlayAgainStandIn> PlayAgainStandIn::Attach(engine::Player& player) {
    auto project = engine::di::ProjectContext::Find(player);
    if (!project) return nullptr;
    auto bus = project->GetContainer()->TryResolve<Hearthkit::EventBus::IEventBus>();
    if (!bus) return nullptr;
    auto standIn = std::make_shared<PlayAgainStandIn>(bus);
    bus->AddListener<Level::Events::LevelServiceInitializedEvent>(standIn);
    bus->AddListener<Gameplay::Intro::Events::StartIntroEvent>(standIn);
    return standIn;
}

void PlayAgainStandIn::PlayerActed() {
    if (!_levelReady) return;
    // The flag is not cleared here but in the listener for this event, so a start sent from
    // elsewhere closes the gate too. Nothing waits for the dispatch.
    engine::Forget(_bus->Dispatch(Gameplay::Intro::Events::StartIntroEvent{}));
}

engine::Task<> PlayAgainStandIn::OnEvent(Level::Events::LevelServiceInitializedEvent) {
    _levelReady = true;
    return engine::Task<>::Completed();
}

engine::Task<> PlayAgainStandIn::OnEvent(Gameplay::Intro::Events::StartIntroEvent) {
    _levelReady = false;
    return engine::Task<>::Completed();
}

} // namespace Tumblewick::App
