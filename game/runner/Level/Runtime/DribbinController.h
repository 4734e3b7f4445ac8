/*
 * Declares a component that turns bus events into object visibility, and a small one that pins a
 * rotation. The controller receives its bus through Construct, starts from the idle look in Awake,
 * and listens between OnEnable and OnDisable. Its look is not kept in a field: it exists only as
 * the active state of the three referenced objects.
 */
#pragma once
// The companion's power-up looks: idle or punching while the gloves run, the jetpack while the
// rocket runs.
#include <memory>

#include "engine/content/Ref.h"
#include "engine/core/Component.h"
#include "engine/di/Types.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/core/EventBus/IEventListener.h"
#include "game/runner/Gameplay/Events/PunchOMaticCollectedEvent.h"
#include "game/runner/Gameplay/Events/PunchOMaticStoppedEvent.h"
#include "game/runner/Gameplay/Events/RocketCollectedEvent.h"
#include "game/runner/Gameplay/Events/RocketStoppedEvent.h"

namespace engine::content {
// Declared only, which is enough for the reference parameters of Describe; the source file needs
// the full type.
template <class T>
class Fields;
}

namespace Tumblewick::Level::Runtime {

// Each event has its own listener base, so a further event needs a base, an OnEvent overload and a
// matching pair of calls in OnEnable and OnDisable.
class DribbinController : public engine::Component,
                          public Hearthkit::EventBus::IEventListener<Gameplay::Events::PunchOMaticCollectedEvent>,
                          public Hearthkit::EventBus::IEventListener<Gameplay::Events::PunchOMaticStoppedEvent>,
                          public Hearthkit::EventBus::IEventListener<Gameplay::Events::RocketCollectedEvent>,
                          public Hearthkit::EventBus::IEventListener<Gameplay::Events::RocketStoppedEvent> {
public:
    using Inject = engine::di::Deps<Hearthkit::EventBus::IEventBus>;
    void Construct(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus) { _eventBus = std::move(eventBus); }

    engine::Task<> OnEvent(Gameplay::Events::PunchOMaticCollectedEvent eventInstance) override;
    engine::Task<> OnEvent(Gameplay::Events::PunchOMaticStoppedEvent eventInstance) override;
    engine::Task<> OnEvent(Gameplay::Events::RocketCollectedEvent eventInstance) override;
    engine::Task<> OnEvent(Gameplay::Events::RocketStoppedEvent eventInstance) override;

    static void Describe(engine::content::Fields<DribbinController>& fields);

protected:
    // Leaves the jetpack as it was set up, since ShowIdle changes only the idle and punching
    // objects.
    void Awake() override { ShowIdle(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowIdle();
    void ShowPunchOMathic();
    static void SetShown(const engine::content::Ref<engine::GameObject>& object, bool shown);

    // Exactly one of this and _dribbinPunch is switched on by each look; _jetPack is independent
    // of both.
    engine::content::Ref<engine::GameObject> _dribbinIdle;
    engine::content::Ref<engine::GameObject> _dribbinPunch;
    engine::content::Ref<engine::GameObject> _jetPack;
    // Used for both subscribing and unsubscribing, so it must stay the same bus while the
    // component is enabled.
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
};

// Holds the jetpack at a world rotation of -90 degrees about the x axis, whatever its parent does.
class JetpackRotation : public engine::Component {
public:
    static void Describe(engine::content::Fields<JetpackRotation>& fields);

protected:
    void Update() override;
};

} // namespace Tumblewick::Level::Runtime
