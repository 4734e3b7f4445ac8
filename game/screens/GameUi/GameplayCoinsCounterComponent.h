#pragma once
// The coins of the current run in the HUD: refreshed on every coin collected and at the run's
// start. It listens from its wake to its destruction, so it follows the run while its container is
// hidden too. Its object wakes when the in-run container first shows, during the first run's
// StartGameEvent, which it therefore misses: the authored label stands until the first coin.
#include <memory>

#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/content/Ref.h"
#include "engine/core/Component.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Types.h"
#include "framework/core/EventBus/IEventListener.h"
#include "game/runner/Gameplay/Events/CoinCollectedEvent.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"

namespace engine {
class Text;
}
namespace Hearthkit::EventBus {
class IEventBus;
}
namespace Tumblewick::Gameplay {
class ICoinCollectedService;
}

namespace Tumblewick::Ui {

class GameplayCoinsCounterComponent final : public engine::Component,
                                            public engine::di::IInitializable,
                                            public Hearthkit::EventBus::IEventListener<Gameplay::Events::CoinCollectedEvent>,
                                            public Hearthkit::EventBus::IEventListener<Gameplay::Events::StartGameEvent> {
public:
    using Inject = engine::di::Deps<Hearthkit::EventBus::IEventBus, Gameplay::ICoinCollectedService>;
    void Construct(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<Gameplay::ICoinCollectedService> coinCollectedService);

    void Initialize() override { RefreshLabel(); }
    void RefreshLabel();
    engine::Task<> OnEvent(Gameplay::Events::CoinCollectedEvent e) override;
    engine::Task<> OnEvent(Gameplay::Events::StartGameEvent e) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameplayCoinsCounterComponent>& f);

    engine::content::Ref<engine::Text> _coinsLabel;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    std::shared_ptr<Gameplay::ICoinCollectedService> _coinCollectedService;
};

} // namespace Tumblewick::Ui
