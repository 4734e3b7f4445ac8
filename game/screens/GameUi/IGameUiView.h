#pragma once

namespace Tumblewick::Ui {

// What the game view's presenter asks of its view.
class IGameUiView {
public:
    virtual ~IGameUiView() = default;
    virtual void ChangeGameplayContainerState(bool value) = 0;
    virtual void ChangeMenuContainerState(bool value) = 0;
    // percentage: the share of the level behind the hero (0 to 1, not clamped); meters: the goal's amount so far.
    virtual void UpdateRunGoal(float percentage, int meters) = 0;
};

} // namespace Tumblewick::Ui
