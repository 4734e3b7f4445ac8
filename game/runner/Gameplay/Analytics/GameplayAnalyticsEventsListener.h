/*
 * Declares a listener that is set up and torn down through two lifecycle interfaces and is called
 * by the event bus through one OnEvent overload per event type. The stored death event is the only
 * state that its handlers change; the three services are set once in the constructor.
 */
#pragma once
// Reports run starts, deaths, revives and booster pipes through the analytics tracker. A revive is
// reported with the circumstances of the last death, kept from its event.
#include <memory>

#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Types.h"
#include "framework/core/EventBus/IEventListener.h"
#include "game/runner/Gameplay/Events/BoosterPipeEnteredEvent.h"
#include "game/runner/Gameplay/Events/CharacterDeathEvent.h"
#include "game/runner/Gameplay/Events/ResumeGameEvent.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"

namespace Hearthkit::EventBus {
class IEventBus;
}
namespace Tumblewick::Analytics {
class AnalyticsEventTracker;
}
namespace Tumblewick::Player {
class IUserService;
}

namespace Tumblewick::Gameplay::Analytics {

// Each event type needs its IEventListener base, its OnEvent overload and a line in both
// Initialize and Dispose. enable_shared_from_this lets the object hand itself to the bus, so it
// must be owned by a shared_ptr.
class GameplayAnalyticsEventsListener final : public engine::di::IInitializable,
                                              public engine::di::IDisposable,
                                              public Hearthkit::EventBus::IEventListener<Events::StartGameEvent>,
                                              public Hearthkit::EventBus::IEventListener<Events::CharacterDeathEvent>,
                                              public Hearthkit::EventBus::IEventListener<Events::ResumeGameEvent>,
                                              public Hearthkit::EventBus::IEventListener<Events::BoosterPipeEnteredEvent>,
                                              public std::enable_shared_from_this<GameplayAnalyticsEventsListener> {
public:
    using Interfaces = engine::di::Types<engine::di::IInitializable, engine::di::IDisposable>;
    using Inject = engine::di::Deps<Hearthkit::EventBus::IEventBus, Tumblewick::Analytics::AnalyticsEventTracker, Player::IUserService>;

    // The parameters stand in the order of the types in Inject; change both together.
    GameplayAnalyticsEventsListener(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus,
                                    std::shared_ptr<Tumblewick::Analytics::AnalyticsEventTracker> analyticsEventTracker,
                                    std::shared_ptr<Player::IUserService> userService);

    void Initialize() override;
    // Must run while a shared_ptr still owns the object: shared_from_this throws when called from
    // the destructor, so the unsubscribing cannot be left to it.
    void Dispose() override;

    engine::Task<> OnEvent(Events::StartGameEvent e) override;
    // Replaces the stored death, so it has to run before the revive from that death is handled.
    engine::Task<> OnEvent(Events::CharacterDeathEvent e) override;
    engine::Task<> OnEvent(Events::ResumeGameEvent e) override;
    engine::Task<> OnEvent(Events::BoosterPipeEnteredEvent e) override;

private:
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    std::shared_ptr<Tumblewick::Analytics::AnalyticsEventTracker> _analyticsEventTracker;
    std::shared_ptr<Player::IUserService> _userService;
    // Default-constructed until the first death, then a copy of the latest one. A new run does not
    // reset it.
    Events::CharacterDeathEvent _deathEventInstance;
};

} // namespace Tumblewick::Gameplay::Analytics
