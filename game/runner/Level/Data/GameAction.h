#pragma once
// One behaviour of the run that starts, runs and stops: authored inside level data (a collectable's
// action, a triggerable obstacle's action, a block's triggered actions) and run by the game action
// service. One authored instance serves every start: an action named by key from several places is
// one object, and what it keeps in its fields carries over from one start to the next.
#include <memory>
#include <vector>

#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "game/runner/GameActions/Enum/GameActionTag.h"

namespace Hearthkit::EventBus {
class IEventBus;
}
namespace engine::di {
class Container;
}
namespace Tumblewick::Level::Runtime {
class Obstacle;
}

namespace Tumblewick::Level::Data {

class TriggerData;

class GameAction {
public:
    using TriggerList = std::vector<std::shared_ptr<TriggerData>>;

    // Room for every tag, so the starts during a run do not grow the list.
    GameAction() { Tags.reserve(TagRoom); }
    virtual ~GameAction() = default;

    const TriggerList& EndConditions() const noexcept { return _endConditions; }

    // Set by the wrapper when the action is wrapped.
    std::shared_ptr<Hearthkit::EventBus::IEventBus> EventBus;
    engine::di::Container* Container = nullptr;

    std::vector<GameActions::Enum::GameActionTag> Tags;
    float Timer = 0.f;
    float ExtraEndTime = 0.f;

    virtual bool AllowMultiInstance() const { return false; }
    // Initialises on the first start; every start clears the tags and the timers.
    virtual void OnStart();
    // Overrides run this first, then resolve their services from Container.
    virtual void Initialize() { Tags.clear(); }
    virtual void OnUpdate(float deltaTime) { Timer += deltaTime; }
    virtual void OnStop() { ClearTags(); }
    virtual void OnPauseRun(bool /*isGamePaused*/) {}
    virtual void OnDeath() { ClearTags(); }
    virtual void OnHitObstacle(const std::shared_ptr<Runtime::Obstacle>& /*obstacle*/) {}
    virtual void OnFinishGame() { ClearTags(); }
    virtual void OnQuitGame() { ClearTags(); }
    // The authored time runs again from now; Timer keeps counting.
    virtual void OnReset() { ExtraEndTime = Timer; }

    // Each of these three announces GameActionTagChangedEvent (not awaited). AddTag appends even a
    // tag already held; RemoveTag removes its first occurrence.
    void AddTag(GameActions::Enum::GameActionTag tag);
    void RemoveTag(GameActions::Enum::GameActionTag tag);
    void ClearTags();
    bool ContainsTag(GameActions::Enum::GameActionTag tag) const;
    // The Timer value at which the first active-timer end condition holds (its time plus
    // ExtraEndTime); 0 without one.
    float GetEndConditionTime() const;

protected:
    static constexpr std::size_t TagRoom = 8;
    TriggerList _endConditions;
    bool _isInitialized = false;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameAction>& f);
};

} // namespace Tumblewick::Level::Data
