/*
 * Turns two events into cutscenes with different waiting: the intro is started and left to run,
 * while the outro is a coroutine in which each step waits for the one before. ShouldSkipIntro is
 * the only state that changes between events.
 */
#include "game/runner/Gameplay/Intro/IntroService.h"

#include <any>
#include <map>
#include <string>

#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/GameActions/Events/GameActionFinishGameEvent.h"
#include "game/runner/Gameplay/Events/FinishGameEvent.h"
#include "game/runner/Gameplay/ICoinCollectedService.h"
#include "game/runner/Gameplay/ListenerRegistration.h"
#include "game/runner/Level/ILevelService.h"
#include "game/services/Cutscene/ICutsceneService.h"
#include "game/services/Player/IUserService.h"

namespace Tumblewick::Gameplay::Intro {

IntroService::IntroService(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<Cutscene::ICutsceneService> cutsceneService,
                           std::shared_ptr<Level::ILevelService> levelService, std::shared_ptr<Player::IUserService> userService,
                           std::shared_ptr<ICoinCollectedService> coinCollectedService)
    : _eventBus(std::move(eventBus)),
      _cutsceneService(std::move(cutsceneService)),
      _levelService(std::move(levelService)),
      _userService(std::move(userService)),
      _coinCollectedService(std::move(coinCollectedService)) {}

void IntroService::Initialize() {
    auto self = shared_from_this();
    detail::Listen<Events::StartIntroEvent>(*_eventBus, self);
    detail::Listen<Events::StartOutroEvent>(*_eventBus, self);
}

// Must run while a shared_ptr still owns the service, since shared_from_this throws in the
// destructor.
void IntroService::Dispose() {
    auto self = shared_from_this();
    detail::Unlisten<Events::StartIntroEvent>(*_eventBus, self);
    detail::Unlisten<Events::StartOutroEvent>(*_eventBus, self);
}

engine::Task<> IntroService::OnEvent(Events::StartIntroEvent) {
    auto extraData = std::make_shared<std::map<std::string, std::any>>();
    (*extraData)[SkipIntroKey] = ShouldSkipIntro;
    engine::Forget(_cutsceneService->PlayCutscene(Cutscene::CutsceneNames::Intro, std::move(extraData)));
    // Set after the old value went into the map: the first intro gets false and later ones true,
    // even if the first is still playing.
    ShouldSkipIntro = true;
    return engine::Task<>::Completed();
}

engine::Task<> IntroService::OnEvent(Events::StartOutroEvent) { return PlayOutro(shared_from_this()); }

// Static, with self taken by value, so the coroutine's frame owns the service and keeps it alive
// across each co_await.
engine::Task<> IntroService::PlayOutro(std::shared_ptr<IntroService> self) {
    // Chosen before the level is raised below, so the cutscene matches the level just played.
    const auto cutscene =
        self->_levelService->GetSegmentPathType() == Level::Data::PathTypes::Bonus ? Cutscene::CutsceneNames::EndHighway : Cutscene::CutsceneNames::EndCity;
    auto finishActions = self->_eventBus->Dispatch(GameActions::GameActionFinishGameEvent{});
    co_await finishActions;
    self->_userService->IncrementCurrentLevel();
    // Read after the finish actions: if they raise the coins from 40 to 50, 50 are paid.
    self->_userService->UpdateAmountSoftCurrency(self->_coinCollectedService->GetCoins());
    auto load = self->_cutsceneService->LoadCutscene(cutscene);
    co_await load;
    auto play = self->_cutsceneService->PlayCutscene(cutscene, nullptr);
    co_await play;
    auto finish = self->_eventBus->Dispatch(Gameplay::Events::FinishGameEvent{});
    co_await finish;
}

} // namespace Tumblewick::Gameplay::Intro
