/*
 * Declares a component that is also an event listener, so that enabling and disabling it decides
 * when it hears the bus. The services arrive by injection and the label from content, and the code
 * tests each for presence before using it.
 */
#pragma once
// The player's coins in the menu: refreshed when enabled and on every counter change of the user
// data, whatever its content and key.
#include <memory>

#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/content/Ref.h"
#include "engine/core/Component.h"
#include "engine/di/Types.h"
#include "framework/core/EventBus/IEventListener.h"
#include "framework/services/UserData/Events/CounterUpdatedEvent.h"

namespace engine {
class Text;
}
namespace Hearthkit::EventBus {
class IEventBus;
}
namespace Tumblewick::Player {
class IUserService;
}

namespace Tumblewick::Ui {

class CoinsCounterComponent final : public engine::Component,
                                    public Hearthkit::EventBus::IEventListener<Hearthkit::UserData::Events::CounterUpdatedEvent> {
public:
    using Inject = engine::di::Deps<Hearthkit::EventBus::IEventBus, Player::IUserService>;
    void Construct(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<Player::IUserService> userService);

    void RefreshLabel();
    // The argument carries nothing the label needs: a change to another counter costs only a
    // redundant redraw.
    engine::Task<> OnEvent(Hearthkit::UserData::Events::CounterUpdatedEvent e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<CoinsCounterComponent>& f);

    // A content reference that may not resolve, so it is fetched with Get and tested at each
    // refresh.
    engine::content::Ref<engine::Text> _coinsLabel;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    std::shared_ptr<Player::IUserService> _userService;
};

} // namespace Tumblewick::Ui
