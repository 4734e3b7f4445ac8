#pragma once
// The game scene's screen hub: while enabled it keeps the game view open on the Panels layer; on
// the hero's death it opens the revive popup 1500 ms later (real time, whatever the time scale); on
// each FinishGameEvent it opens the level-won popup, and the event's dispatch waits for that open.
// Both popups get the run's coins at the moment they are asked for.
#include <memory>

#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/di/Types.h"
#include "framework/core/EventBus/IEventListener.h"
#include "game/runner/Gameplay/Events/CharacterDeathEvent.h"
#include "game/runner/Gameplay/Events/FinishGameEvent.h"

namespace Hearthkit::EventBus {
class IEventBus;
}
namespace Hearthkit::Ui {
class IUiService;
}
namespace Tumblewick::Gameplay {
class ICoinCollectedService;
}

namespace Tumblewick::Ui {

class GameUiHandler final : public engine::Component,
                            public Hearthkit::EventBus::IEventListener<Gameplay::Events::CharacterDeathEvent>,
                            public Hearthkit::EventBus::IEventListener<Gameplay::Events::FinishGameEvent> {
public:
    static constexpr int DamageAnimationDuration = 1500;

    using Inject = engine::di::Deps<Hearthkit::Ui::IUiService, Hearthkit::EventBus::IEventBus, Gameplay::ICoinCollectedService>;
    void Construct(std::shared_ptr<Hearthkit::Ui::IUiService> uiService, std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus,
                   std::shared_ptr<Gameplay::ICoinCollectedService> coinCollectedService);

    engine::Task<> OnEvent(Gameplay::Events::CharacterDeathEvent eventInstance) override;
    engine::Task<> OnEvent(Gameplay::Events::FinishGameEvent eventInstance) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameUiHandler>& f);
    // Holds the services, not the handler: the wait outlives a reload of the game scene.
    static engine::Task<> ShowPopupAfterDelay(std::shared_ptr<Hearthkit::Ui::IUiService> uiService,
                                              std::shared_ptr<Gameplay::ICoinCollectedService> coinCollectedService);

    std::shared_ptr<Hearthkit::Ui::IUiService> _uiService;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    std::shared_ptr<Gameplay::ICoinCollectedService> _coinCollectedService;
    bool _listening = false;
};

} // namespace Tumblewick::Ui
