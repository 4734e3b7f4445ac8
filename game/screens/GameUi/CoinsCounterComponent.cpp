/*
 * Keeps a label in step with the player's soft currency. OnEnable draws the amount and subscribes,
 * each counter event draws it again through RefreshLabel, and OnDisable unsubscribes. The amount
 * is read from the user service, not from the event.
 */
#include "game/screens/GameUi/CoinsCounterComponent.h"

#include <string>

#include "engine/content/FieldCodecs.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/ui/Graphics.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/services/Player/IUserService.h"

namespace Tumblewick::Ui {

using Hearthkit::UserData::Events::CounterUpdatedEvent;

void CoinsCounterComponent::Construct(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<Player::IUserService> userService) {
    _eventBus = std::move(eventBus);
    _userService = std::move(userService);
}

void CoinsCounterComponent::Describe(engine::content::Fields<CoinsCounterComponent>& f) {
    f.Base<engine::Component>();
    f.Field("CoinsLabel", &CoinsCounterComponent::_coinsLabel);
}

// Does nothing when the label does not resolve or no service was injected, so it can run before
// Construct.
void CoinsCounterComponent::RefreshLabel() {
    auto label = _coinsLabel.Get();
    if (label && _userService) label->SetText(std::to_string(_userService->GetAmountSoftCurrency()));
}

void CoinsCounterComponent::OnEnable() {
    // Drawn on every enable because changes made while the component was disabled were not heard.
    RefreshLabel();
    if (_eventBus) _eventBus->AddListener<CounterUpdatedEvent>(std::static_pointer_cast<CoinsCounterComponent>(shared_from_this()));
}

void CoinsCounterComponent::OnDisable() {
    if (_eventBus) _eventBus->RemoveListener<CounterUpdatedEvent>(std::static_pointer_cast<CoinsCounterComponent>(shared_from_this()));
}

engine::Task<> CoinsCounterComponent::OnEvent(CounterUpdatedEvent) {
    RefreshLabel();
    // The work is already done, so the dispatch gets a finished task.
    return engine::Task<>::Completed();
}

} // namespace Tumblewick::Ui

TW_REGISTER_COMPONENT(Tumblewick::Ui::CoinsCounterComponent);
TW_DI_INJECTABLE(Tumblewick::Ui::CoinsCounterComponent);
