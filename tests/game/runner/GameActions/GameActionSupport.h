/*
 * Test support for actions that run through a game action service on a live event bus. Probe
 * actions append a line to a shared log on each lifecycle call, so a test can check the order of
 * calls across several actions. A world object wires the service, a fake level and recording fakes
 * into one container, initializes the service, and disposes of it at the end. Tests then move time
 * by hand: a step runs the service's trigger, update and completion checks in turn, while the
 * engine clock is held in fixed-step mode.
 */
#pragma once
// Game actions that record their calls, a service on the real bus and a physics-step driver.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/di/Container.h"
#include "engine/time/Time.h"
#include "framework/core/EventBus/EventBus.h"
#include "game/runner/Gameplay/GameActionService.h"
#include "game/runner/Level/Data/GameAction.h"
#include "game/runner/Level/Data/GameActionPowerUps.h"
#include "game/runner/Level/Data/TriggerData.h"
#include "liveops/GameAnalytics/AnalyticsEventTracker.h"
#include "tests/framework/services/BootFakes.h"
#include "tests/game/runner/support/FakeLevelService.h"
#include "tests/game/runner/support/RunnerFakes.h"

namespace runnertest {

using Log = std::vector<std::string>;

// Wraps a given action class, so the same recording works over a plain action or a power-up. Most
// handlers run the base version first and log afterwards, so a log line also shows that the base
// call returned without throwing.
template <class Base = Tumblewick::Level::Data::GameAction>
class ProbeOf : public Base {
public:
    ProbeOf(std::string name, std::shared_ptr<Log> log) : Name(std::move(name)), Calls(std::move(log)) {}
    std::string Name;
    // Shared between probes: entries of different actions land in one list in the order they
    // happened.
    std::shared_ptr<Log> Calls;
    std::function<void()> OnStopHook;
    int Initializations = 0;

    // The base depends on the template parameter, so this-> is needed for the compiler to find the
    // inherited field.
    void SetEndConditions(Tumblewick::Level::Data::GameAction::TriggerList conditions) { this->_endConditions = std::move(conditions); }
    // Replaces the whole list of end conditions with one active timer; earlier conditions are
    // dropped.
    void EndAfter(float seconds) { SetEndConditions({std::make_shared<Tumblewick::Level::Data::TriggerDataActiveTimer>(seconds)}); }

    void Initialize() override {
        Base::Initialize();
        ++Initializations;
    }
    void OnStart() override {
        Base::OnStart();
        Calls->push_back(Name + ".start");
    }
    void OnStop() override {
        Base::OnStop();
        Calls->push_back(Name + ".stop");
        // Runs after the ".stop" entry is logged, so whatever the hook causes appears later in the
        // log than the stop itself.
        if (OnStopHook) OnStopHook();
    }
    void OnReset() override {
        Base::OnReset();
        Calls->push_back(Name + ".reset");
    }
    void OnDeath() override {
        Base::OnDeath();
        Calls->push_back(Name + ".death");
    }
    void OnQuitGame() override {
        Base::OnQuitGame();
        Calls->push_back(Name + ".quit");
    }
    void OnFinishGame() override {
        Base::OnFinishGame();
        Calls->push_back(Name + ".finish");
    }
    // Unlike the handlers above, this one and the hit handler below do not call the base. A probe
    // over a power-up class therefore logs pauses and hits without running that class's own
    // reaction to them.
    void OnPauseRun(bool paused) override { Calls->push_back(Name + (paused ? ".pause" : ".unpause")); }
    void OnHitObstacle(const std::shared_ptr<Tumblewick::Level::Runtime::Obstacle>&) override { Calls->push_back(Name + ".hit"); }
};
using Probe = ProbeOf<>;
// Another class: a running Probe does not absorb it.
class OtherProbe final : public Probe {
    using Probe::Probe;
};
class MultiProbe final : public Probe {
public:
    using Probe::Probe;
    bool AllowMultiInstance() const override { return true; }
};
class PowerUpProbe final : public ProbeOf<Tumblewick::Level::Data::GameActionPowerUps> {
public:
    PowerUpProbe(std::string name, std::shared_ptr<Log> log, bool pausable) : ProbeOf(std::move(name), std::move(log)) {
        _isPausableInBonusPath = pausable;
    }
};

// The engine's time as a physics step at the given time scale sees it.
class FixedStepTime {
public:
    explicit FixedStepTime(float timeScale = 1.f) { Scale(timeScale); }
    // The engine's time is global state; without this reset a test's scale and fixed-step flag
    // would carry over into the next test.
    ~FixedStepTime() { engine::Time::Reset(); }
    void Scale(float timeScale) {
        auto& s = engine::Time::Internal();
        s.InFixedStep = true;
        s.TimeScale = timeScale;
        // The delta stays 0.02 at any scale. At scale 0.4 one step therefore covers 0.02 / 0.4 =
        // 0.05 s of real time.
        s.FixedDeltaTime = 0.02f;
    }
};

struct ActionServiceWorld {
    std::shared_ptr<Hearthkit::EventBus::EventBus> bus = std::make_shared<Hearthkit::EventBus::EventBus>();
    std::shared_ptr<FakeLevelService> level = std::make_shared<FakeLevelService>();
    // Where the actions resolve their services.
    std::shared_ptr<engine::di::Container> container = engine::di::Container::Create();
    // The initializer reads the bus, the level and the container, so those three must stay
    // declared above this member.
    std::shared_ptr<Tumblewick::Gameplay::GameActionService> service =
        std::make_shared<Tumblewick::Gameplay::GameActionService>(bus, level, container.get());
    std::shared_ptr<Log> log = std::make_shared<Log>();
    // What the power-ups resolve.
    std::shared_ptr<FakePowerupService> powerups = std::make_shared<FakePowerupService>();
    std::shared_ptr<RecordingAudioService> audio = std::make_shared<RecordingAudioService>();
    std::shared_ptr<tests::RecordingAnalytics> analytics = std::make_shared<tests::RecordingAnalytics>();
    FixedStepTime time;

    ActionServiceWorld() {
        container->Bind<Hearthkit::EventBus::IEventBus>().FromInstance(bus);
        container->Bind<Tumblewick::Gameplay::IGameActionService>().FromInstance(service);
        container->Bind<Tumblewick::Powerup::IPowerupService>().FromInstance(powerups);
        container->Bind<Tumblewick::Audio::IAudioService>().FromInstance(audio);
        container->Bind<Tumblewick::Analytics::AnalyticsEventTracker>().FromInstance(
            std::make_shared<Tumblewick::Analytics::AnalyticsEventTracker>(analytics));
        // Comes after the bindings, so that anything resolved from the container from here on
        // finds its service.
        service->Initialize();
    }
    // Runs before any member is destroyed, so the bus, the container and the time settings still
    // exist while the service shuts down.
    ~ActionServiceWorld() { service->Dispose(); }

    void BuildLevel() { engine::Forget(bus->Dispatch(Tumblewick::Level::Events::LevelServiceInitializedEvent{})); }
    // One physics step of the racing hero.
    void Step() {
        // The order matters to the timings in the tests: triggers first, then the running actions,
        // then the check for finished ones, so an action whose time runs out in the update can end
        // within the same step.
        service->CheckTriggerableActions();
        service->UpdateActiveActions();
        service->CheckCompletedActions();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    std::shared_ptr<Probe> Make(const std::string& name) { return std::make_shared<Probe>(name, log); }
};

} // namespace runnertest
