#pragma once
// The hero on a small hand-filled level: the real rules, bus and action service over the fake
// level's grid, the built-in state configurations and settings, and a headless player whose frames
// are physics steps. Run events are recorded with the step they were sent in.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/content/AssetLoading.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "game/runner/CharacterMovement/CharacterController.h"
#include "game/runner/CharacterMovement/CharacterMovementInstaller.h"
#include "game/runner/CharacterMovement/StatesConfiguration.h"
#include "game/runner/CharacterMovement/States/FallingState.h"
#include "game/runner/CharacterMovement/States/HorizontalMovementState.h"
#include "game/runner/CharacterMovement/States/JumpingState.h"
#include "game/runner/CharacterMovement/States/PipeSpinningState.h"
#include "game/runner/CharacterMovement/States/RunningState.h"
#include "game/runner/CharacterMovement/States/SlidingState.h"
#include "game/runner/Gameplay/Events/BoosterPipeEnteredEvent.h"
#include "game/runner/Gameplay/Events/CharacterChangedSpeed.h"
#include "game/runner/Gameplay/Events/CharacterDeathEvent.h"
#include "game/runner/Gameplay/Events/CharacterMovedLanes.h"
#include "game/runner/Gameplay/Events/CharacterMovedYLevelEvent.h"
#include "game/runner/Gameplay/Events/CharacterReachedNewRow.h"
#include "game/runner/Gameplay/Events/ResumeGameEvent.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"
#include "game/runner/Gameplay/Events/StateChangedEvent.h"
#include "tests/game/runner/Gameplay/GameplaySupport.h"

namespace runnertest {

namespace CM = Tumblewick::CharacterMovement;
namespace St = Tumblewick::CharacterMovement::States;
namespace Ev = Tumblewick::Gameplay::Events;

// Every run event the hero sends, with the physics step it came in (1 = the first step after the start).
struct HeroEvents : Hearthkit::EventBus::IEventListener<Ev::StateChangedEvent>,
                    Hearthkit::EventBus::IEventListener<Ev::CharacterMovedLanes>,
                    Hearthkit::EventBus::IEventListener<Ev::CharacterMovedYLevelEvent>,
                    Hearthkit::EventBus::IEventListener<Ev::CharacterReachedNewRow>,
                    Hearthkit::EventBus::IEventListener<Ev::CharacterDeathEvent>,
                    Hearthkit::EventBus::IEventListener<Ev::BoosterPipeEnteredEvent>,
                    Hearthkit::EventBus::IEventListener<Ev::CharacterChangedSpeed> {
    struct Change {
        int Step;
        std::optional<std::type_index> Previous;
        std::type_index New;
    };
    struct Value {
        int Step;
        int Number;
    };
    const int* CurrentStep = nullptr;
    std::vector<Change> Changes;
    std::vector<Value> Lanes, Levels, Rows;
    std::vector<Ev::CharacterDeathEvent> Deaths;
    std::vector<Ev::BoosterPipeEnteredEvent> Pipes;
    std::vector<float> Speeds;

    engine::Task<> OnEvent(Ev::StateChangedEvent e) override;
    engine::Task<> OnEvent(std::shared_ptr<Ev::CharacterMovedLanes> e) override;
    engine::Task<> OnEvent(Ev::CharacterMovedYLevelEvent e) override;
    engine::Task<> OnEvent(Ev::CharacterReachedNewRow e) override;
    engine::Task<> OnEvent(Ev::CharacterDeathEvent e) override;
    engine::Task<> OnEvent(std::shared_ptr<Ev::CharacterChangedSpeed> e) override;
    engine::Task<> OnEvent(Ev::BoosterPipeEnteredEvent e) override;

    // The state changes of one machine's states (vertical or horizontal), in order.
    std::vector<Change> Of(CM::MovementAxis axis) const;
    // The step in which the machine first entered `state` at or after step `from`; -1 if never.
    int Entered(std::type_index state, int from = 0) const;
};

struct HeroWorld : GameplayWorld {
    engine::content::ContentDatabase content{std::filesystem::path(TW_SOURCE_DIR) / "content"};
    std::shared_ptr<CM::CharacterMovementInstaller> installer = content.Load<CM::CharacterMovementInstaller>("CharacterMovementInstaller");
    std::shared_ptr<HeroEvents> events = std::make_shared<HeroEvents>();
    std::shared_ptr<CM::CharacterController> hero;
    std::shared_ptr<engine::Animator> animator;
    int step = 0;

    // A level of `rows` rows at `speed` rows a second.
    explicit HeroWorld(int rows = 200, float speed = 10.f);

    // The authored state of type S in the configuration the hero will copy at the start.
    template <class S>
    S& Authored() {
        for (auto* c : {installer->VerticalMovementConfiguration().get(), installer->HorizontalMovementConfiguration().get()})
            for (auto& s : c->States)
                if (auto* found = dynamic_cast<S*>(s.get()); found && typeid(*found) == typeid(S)) return *found;
        throw std::runtime_error("no such state");
    }

    // Makes the hero (middle lane, ground, row 0) and starts the run; the states are entered in
    // the first physics step.
    void Start(std::function<void()> beforeStart = {});

    template <class E>
    void Dispatch(E e) {
        engine::Forget(bus->Dispatch(std::move(e)));
    }
    void Jump(bool blocked = false) { engine::Forget(bus->Dispatch(std::make_shared<Tumblewick::Input::Events::InputJumpEvent>(blocked))); }
    void Slide(bool blocked = false) { engine::Forget(bus->Dispatch(std::make_shared<Tumblewick::Input::Events::InputSlideEvent>(blocked))); }
    void Move(bool right, bool blocked = false) {
        engine::Forget(bus->Dispatch(std::make_shared<Tumblewick::Input::Events::InputMovedEvent>(right, blocked)));
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) player.RunFrame();
    }
    // Steps until `done` holds (true) or `limit` steps have run (false).
    bool StepUntil(const std::function<bool()>& done, int limit = 1000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            player.RunFrame();
        }
        return done();
    }

    engine::Vector3 At() const { return hero->GetTransform()->Position(); }
    const CM::BaseState* Vertical() const { return hero->VerticalMovementStateMachine().CurrentState(); }
    const CM::BaseState* Horizontal() const { return hero->HorizontalMovementStateMachine().CurrentState(); }
    template <class S>
    bool VerticalIs() const {
        return hero->VerticalMovementStateMachine().IsIn<S>();
    }
    template <class S>
    bool HorizontalIs() const {
        return hero->HorizontalMovementStateMachine().IsIn<S>();
    }

private:
    template <class E>
    void Listen() {
        bus->AddListener<E>(std::static_pointer_cast<Hearthkit::EventBus::IEventListener<E>>(events));
    }
};

} // namespace runnertest
