/*
 * Ties the screens of a run to its events. OnEnable opens the game view and subscribes; from then
 * on a death leads to the keep-playing popup and a finish to the level-won popup, until OnDisable
 * closes the view and unsubscribes. The _listening flag pairs the two, so repeated calls neither
 * open the view twice nor remove listeners that were not added.
 */
#include "game/screens/GameUi/GameUiHandler.h"

#include "engine/content/Registration.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/tasks/Delay.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/ui/Game/UiLayerConstants.h"
#include "framework/ui/IUiService.h"
#include "game/runner/Gameplay/ICoinCollectedService.h"
#include "game/screens/GameUi/GameUiView.h"
#include "game/screens/GameUi/KeepPlayingPopupView.h"
#include "game/screens/GameUi/LevelEndUiData.h"
#include "game/screens/GameUi/LevelWonPopupView.h"

namespace Tumblewick::Ui {

using Gameplay::Events::CharacterDeathEvent;
using Gameplay::Events::FinishGameEvent;

void GameUiHandler::Construct(std::shared_ptr<Hearthkit::Ui::IUiService> uiService, std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus,
                              std::shared_ptr<Gameplay::ICoinCollectedService> coinCollectedService) {
    _uiService = std::move(uiService);
    _eventBus = std::move(eventBus);
    _coinCollectedService = std::move(coinCollectedService);
}

void GameUiHandler::Describe(engine::content::Fields<GameUiHandler>& f) { f.Base<engine::Component>(); }

void GameUiHandler::OnEnable() {
    // Without a bus the flag stays false, so the matching OnDisable does nothing either.
    if (!_eventBus || _listening) return;
    _listening = true;
    // OnEnable is not a coroutine and cannot wait, so the listeners are added without waiting for
    // the view to open.
    engine::Forget(_uiService->OpenUiAsync<GameUiView>(UiLayerConstants::Panels()));
    _eventBus->AddListener<CharacterDeathEvent>(SharedAs<GameUiHandler>());
    _eventBus->AddListener<FinishGameEvent>(SharedAs<GameUiHandler>());
}

void GameUiHandler::OnDisable() {
    if (!_listening) return;
    _listening = false;
    _uiService->CloseUi<GameUiView>(UiLayerConstants::Panels());
    _eventBus->RemoveListener<CharacterDeathEvent>(SharedAs<GameUiHandler>());
    _eventBus->RemoveListener<FinishGameEvent>(SharedAs<GameUiHandler>());
}

engine::Task<> GameUiHandler::OnEvent(CharacterDeathEvent) {
    // Detached so that the dispatch of the death event is not held up for the 1500 ms.
    engine::Forget(ShowPopupAfterDelay(_uiService, _coinCollectedService));
    return engine::Task<>::Completed();
}

engine::Task<> GameUiHandler::ShowPopupAfterDelay(std::shared_ptr<Hearthkit::Ui::IUiService> uiService,
                                                  std::shared_ptr<Gameplay::ICoinCollectedService> coinCollectedService) {
    auto damage = engine::Delay(DamageAnimationDuration);
    co_await damage;
    // Read after the wait: with 12 coins at death and 13 when the delay ends, the popup gets 13.
    auto data = std::make_shared<LevelEndUiData>(coinCollectedService->GetCoins());
    auto open = uiService->OpenUiAsync<KeepPlayingPopupView>(UiLayerConstants::Popups(), std::move(data));
    co_await open;
}

engine::Task<> GameUiHandler::OnEvent(FinishGameEvent) {
    auto data = std::make_shared<LevelEndUiData>(_coinCollectedService->GetCoins());
    // Returned rather than forgotten: RunEndCutsceneController awaits this dispatch before it
    // closes its cover.
    return _uiService->OpenUiAsync<LevelWonPopupView>(UiLayerConstants::Popups(), std::move(data));
}

} // namespace Tumblewick::Ui

TW_REGISTER_COMPONENT(Tumblewick::Ui::GameUiHandler);
TW_DI_INJECTABLE(Tumblewick::Ui::GameUiHandler);
