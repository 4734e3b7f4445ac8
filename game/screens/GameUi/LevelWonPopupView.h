#pragma once
// The level-won popup in its least form: the run's coins and a claim button. The win music starts
// once it has opened; the claim plays the menu music and reloads the game scene behind the
// transition cover, closing the popup under it.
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
namespace Tumblewick::Audio {
class IAudioService;
}

namespace Tumblewick::Ui {

class LevelWonPopupView final : public Hearthkit::Ui::View::UiViewOf<LevelEndUiData> {
public:
    using Inject = engine::di::Deps<Hearthkit::Ui::IUiService, Hearthkit::Scene::ISceneService, Audio::IAudioService>;
    void Construct(std::shared_ptr<Hearthkit::Ui::IUiService> uiService, std::shared_ptr<Hearthkit::Scene::ISceneService> sceneService,
                   std::shared_ptr<Audio::IAudioService> audioService);

    void ClaimButtonPressed();

protected:
    void OnSetUiData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<LevelWonPopupView>& f);

    engine::content::Ref<engine::Text> _coinsText;
    engine::content::Ref<engine::Button> _claimButton;
    std::shared_ptr<Hearthkit::Ui::IUiService> _uiService;
    std::shared_ptr<Hearthkit::Scene::ISceneService> _sceneService;
    std::shared_ptr<Audio::IAudioService> _audioService;
    std::optional<engine::Signal<>::Token> _wired;
};

} // namespace Tumblewick::Ui
