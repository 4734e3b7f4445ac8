/*
 * Shows progress by pushing one share into the linked fill images and a whole number into the
 * label, and switches the goal's container on or off. A reference that doesn't resolve is skipped,
 * and the rest still updates.
 */
#include "game/screens/GameUi/GoalCounterComponent.h"

#include <string>

#include "engine/content/FieldCodecs.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphics.h"

namespace Tumblewick::Ui {

void GoalCounterComponent::Describe(engine::content::Fields<GoalCounterComponent>& f) {
    f.Base<engine::Component>();
    f.Field("GoalLabel", &GoalCounterComponent::_goalLabel);
    f.Field("CircularFills", &GoalCounterComponent::_circularFills);
    f.Field("GoalContainer", &GoalCounterComponent::_goalContainer);
}

// With 0.25 and 120, the fills get 0.25 and the label reads "120".
void GoalCounterComponent::UpdateRunGoal(float percentage, int meters) {
    for (const auto& fill : _circularFills)
        if (auto image = fill.Get()) image->SetFillAmount(percentage);
    if (auto label = _goalLabel.Get()) label->SetText(std::to_string(meters));
}

void GoalCounterComponent::ChangeState(bool isEnabled) {
    if (auto container = _goalContainer.Get()) container->SetActive(isEnabled);
}

} // namespace Tumblewick::Ui

TW_REGISTER_COMPONENT(Tumblewick::Ui::GoalCounterComponent);
