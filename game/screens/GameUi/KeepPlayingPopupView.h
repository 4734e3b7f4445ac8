#pragma once
// The revive popup in its least form: the run's coins and a give-up button. It pauses the game as
// it opens; giving up resumes at once (no countdown), closes, adds the coins (when more than 0) and
// reloads the game scene behind the transition cover.
#include <memory>
#include <optional>

#include "engine/content/Ref.h"
#include "engine/core/Signal.h"
#include "engine/di/Types.h"
#include "framework/ui/View/UiView.h"
#include "game/screens/GameUi/LevelEndUiData.h"

namespace engine {
class Button;
class Text;
} // namespace engine
namespace Hearthkit::Scene {
class ISceneService;
}
namespace Hearthkit::Ui {
class IUiService;
}
namespace Tumblewick::Pause {
class IPauseService;
}
namespace Tumblewick::Player {
class IUserService;
}

namespace Tumblewick::Ui {

class KeepPlayingPopupView final : public Hearthkit::Ui::View::UiViewOf<LevelEndUiData> {
public:
    using Inject = engine::di::Deps<Pause::IPauseService, Hearthkit::Scene::ISceneService, Player::IUserService, Hearthkit::Ui::IUiService>;
    void Construct(std::shared_ptr<Pause::IPauseService> pauseService, std::shared_ptr<Hearthkit::Scene::ISceneService> sceneService,
                   std::shared_ptr<Player::IUserService> userService, std::shared_ptr<Hearthkit::Ui::IUiService> uiService);

    void CloseButtonPressed();

protected:
    void OnSetUiData() override;
    void OnOpening() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<KeepPlayingPopupView>& f);

    engine::content::Ref<engine::Text> _coinsText;
    engine::content::Ref<engine::Button> _closeButton;
    std::shared_ptr<Pause::IPauseService> _pauseService;
    std::shared_ptr<Hearthkit::Scene::ISceneService> _sceneService;
    std::shared_ptr<Player::IUserService> _userService;
    std::shared_ptr<Hearthkit::Ui::IUiService> _uiService;
    std::optional<engine::Signal<>::Token> _wired;
    int _coinsWon = 0;
};

} // namespace Tumblewick::Ui
