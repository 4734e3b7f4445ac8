/*
 * Keeps a HUD text equal to the coin total that the gameplay service reports. Two bus events and
 * the container's initialization lead to the same refresh, which reads the total afresh and takes
 * nothing from the event. The bus has to be injected before Awake, since listeners are added there
 * only if one is held.
 */
#include "game/screens/GameUi/GameplayCoinsCounterComponent.h"

#include <string>

#include "engine/content/FieldCodecs.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/ui/Graphics.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Gameplay/ICoinCollectedService.h"

namespace Tumblewick::Ui {

using Gameplay::Events::CoinCollectedEvent;
using Gameplay::Events::StartGameEvent;

void GameplayCoinsCounterComponent::Construct(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus,
                                              std::shared_ptr<Gameplay::ICoinCollectedService> coinCollectedService) {
    _eventBus = std::move(eventBus);
    _coinCollectedService = std::move(coinCollectedService);
}

void GameplayCoinsCounterComponent::Describe(engine::content::Fields<GameplayCoinsCounterComponent>& f) {
    f.Base<engine::Component>();
    f.Field("CoinsLabel", &GameplayCoinsCounterComponent::_coinsLabel);
}

// A missing label or service leaves the text as it was; a total of 12 is shown as "12".
void GameplayCoinsCounterComponent::RefreshLabel() {
    auto label = _coinsLabel.Get();
    if (label && _coinCollectedService) label->SetText(std::to_string(_coinCollectedService->GetCoins()));
}

void GameplayCoinsCounterComponent::Awake() {
    if (!_eventBus) return;
    auto self = std::static_pointer_cast<GameplayCoinsCounterComponent>(shared_from_this());
    _eventBus->AddListener<CoinCollectedEvent>(self);
    _eventBus->AddListener<StartGameEvent>(self);
}

void GameplayCoinsCounterComponent::OnDestroy() {
    // Mirrors Awake: an event type added there needs its removal here, for the same object.
    if (!_eventBus) return;
    auto self = std::static_pointer_cast<GameplayCoinsCounterComponent>(shared_from_this());
    _eventBus->RemoveListener<CoinCollectedEvent>(self);
    _eventBus->RemoveListener<StartGameEvent>(self);
}

// The refresh is finished on return, so the handler gives back a completed task and a dispatcher
// has nothing to wait for.
engine::Task<> GameplayCoinsCounterComponent::OnEvent(CoinCollectedEvent) {
    RefreshLabel();
    return engine::Task<>::Completed();
}

engine::Task<> GameplayCoinsCounterComponent::OnEvent(StartGameEvent) {
    RefreshLabel();
    return engine::Task<>::Completed();
}

} // namespace Tumblewick::Ui

TW_REGISTER_COMPONENT(Tumblewick::Ui::GameplayCoinsCounterComponent);
TW_DI_INJECTABLE(Tumblewick::Ui::GameplayCoinsCounterComponent);
