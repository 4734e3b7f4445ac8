#pragma once
// The screen on the Panels layer for the whole life of the game scene: a menu container and an
// in-run container (which widgets sit in which is authored in its template) and the run's goal
// counter. Its presenter listens while the view is open; a closed view shows the menu again the
// next time it opens.
#include <memory>

#include "engine/content/Ref.h"
#include "engine/di/Types.h"
#include "framework/ui/View/UiView.h"
#include "game/screens/GameUi/IGameUiView.h"

namespace engine {
class GameObject;
}

namespace Tumblewick::Ui {

class GameUiPresenter;
class GoalCounterComponent;

class GameUiView final : public Hearthkit::Ui::View::UiView, public IGameUiView {
public:
    using Inject = engine::di::Deps<GameUiPresenter>;
    void Construct(std::shared_ptr<GameUiPresenter> gameUiPresenter) { _gameUiPresenter = std::move(gameUiPresenter); }

    void ChangeGameplayContainerState(bool value) override;
    void ChangeMenuContainerState(bool value) override;
    void UpdateRunGoal(float percentage, int meters) override;

    const std::shared_ptr<GameUiPresenter>& Presenter() const noexcept { return _gameUiPresenter; }

protected:
    void OnClosed() override;
    void OnClosing() override;
    void OnLoaded() override;
    void OnOpening() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameUiView>& f);

    engine::content::Ref<engine::GameObject> _mainMenuContainer;
    engine::content::Ref<engine::GameObject> _gameplayContainer;
    engine::content::Ref<GoalCounterComponent> _goalCounterComponent;
    std::shared_ptr<GameUiPresenter> _gameUiPresenter;
};

} // namespace Tumblewick::Ui
