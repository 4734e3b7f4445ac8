#pragma once
// The empty full-screen cover on the Transition layer while the game scene reloads.
#include <functional>
#include <memory>

#include "engine/tasks/Task.h"
#include "framework/ui/View/UiView.h"

namespace Hearthkit::Scene {
class ISceneService;
}
namespace Hearthkit::Ui {
class IUiService;
}

namespace Tumblewick::Ui {

class TransitionPopupView final : public Hearthkit::Ui::View::UiView {
public:
    // Opens the cover and waits for it, runs `underCover`, reloads the game scene and waits for it,
    // then takes the cover away.
    static engine::Task<> ReloadGameSceneBehindCover(std::shared_ptr<Hearthkit::Ui::IUiService> uiService,
                                                     std::shared_ptr<Hearthkit::Scene::ISceneService> sceneService,
                                                     std::function<void()> underCover = {});

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<TransitionPopupView>& f) { f.Base<Hearthkit::Ui::View::UiView>(); }
};

} // namespace Tumblewick::Ui
