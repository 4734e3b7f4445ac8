#pragma once
// The HUD's pause button: opens the pause popup while the run is going. A press while a resume
// countdown is still pending does nothing, since that countdown's close would restore the time
// scale under the open popup.
#include <memory>
#include <optional>

#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/content/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/di/Types.h"

namespace engine {
class Button;
}
namespace Hearthkit::Ui {
class IUiService;
}
namespace Tumblewick::Gameplay {
class IGameplayService;
}

namespace Tumblewick::Pause {

class IPauseService;

class PauseButtonComponent final : public engine::Component {
public:
    using Inject = engine::di::Deps<Hearthkit::Ui::IUiService, Gameplay::IGameplayService, IPauseService>;
    void Construct(std::shared_ptr<Hearthkit::Ui::IUiService> uiService, std::shared_ptr<Gameplay::IGameplayService> gameplayService,
                   std::shared_ptr<IPauseService> pauseService);

    void PausePressed();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<PauseButtonComponent>& f);

    engine::content::Ref<engine::Button> _pauseButton;
    std::shared_ptr<Hearthkit::Ui::IUiService> _uiService;
    std::shared_ptr<Gameplay::IGameplayService> _gameplayService;
    std::shared_ptr<IPauseService> _pauseService;
    std::optional<engine::Signal<>::Token> _wired;
};

} // namespace Tumblewick::Pause
