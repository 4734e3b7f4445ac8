#include "app/ScriptedRun.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"

namespace Tumblewick::App {

using Gameplay::Events::CharacterDeathEvent;
using Gameplay::Events::ResumeGameEvent;
using Gameplay::Intro::Events::StartOutroEvent;
using Level::Events::LevelServiceInitializedEvent;

ScriptedRun::ScriptedRun(engine::Player& player, std::shared_ptr<Hearthkit::EventBus::IEventBus> bus, std::function<std::int64_t()> step)
    : _player(player), _bus(std::move(bus)), _step(std::move(step)) {}

ScriptedRun::~ScriptedRun() { Detach(); }

void ScriptedRun::Attach() {
    if (_attached) return;
    _attached = true;
    auto self = shared_from_this();
    _bus->AddListener<LevelServiceInitializedEvent>(self);
    _bus->AddListener<StartOutroEvent>(self);
    _bus->AddListener<CharacterDeathEvent>(self);
    _bus->AddListener<ResumeGameEvent>(self);
    _hook = _player.AddHook(engine::PlayerPhase::Tick, [this] { Update(); });
}

void ScriptedRun::Detach() {
    if (!_attached) return;
    _attached = false;
    // Called from the destructor too, where shared_from_this is no longer possible: the listeners
    // are held weakly by the bus, so an expired registration is dropped by it.
    if (auto self = weak_from_this().lock()) {
        _bus->RemoveListener<LevelServiceInitializedEvent>(self);
        _bus->RemoveListener<StartOutroEvent>(self);
        _bus->RemoveListener<CharacterDeathEvent>(self);
        _bus->RemoveListener<ResumeGameEvent>(self);
    }
    _player.RemoveHook(_hook);
}

const char* ScriptedRun::Describe(Outcome outcome) {
    switch (outcome) {
    case Outcome::Running: return "still running";
    case Outcome::OutroReached: return "the outro started";
    case Outcome::HeroDied: return "the hero died";
    }
    return "";
}

engine::Task<> ScriptedRun::OnEvent(LevelServiceInitializedEvent) {
    if (!_started) _startPending = true;
    return engine::Task<>::Completed();
}

engine::Task<> ScriptedRun::OnEvent(StartOutroEvent) {
    End(Outcome::OutroReached);
    return engine::Task<>::Completed();
}

engine::Task<> ScriptedRun::OnEvent(CharacterDeathEvent) {
    if (_deathStep < 0) _deathStep = _step();
    return engine::Task<>::Completed();
}

engine::Task<> ScriptedRun::OnEvent(ResumeGameEvent) {
    _deathStep = -1;
    return engine::Task<>::Completed();
}

void ScriptedRun::Update() {
    if (_startPending) {
        _startPending = false;
        _started = true;
        engine::Log::Info(fmt::format("Scripted run: starting the game at step {0}", _step()));
        engine::Forget(_bus->Dispatch(Gameplay::Events::StartGameEvent()));
    }
    if (_deathStep >= 0 && _outcome == Outcome::Running) {
        const auto deadSteps = static_cast<std::int64_t>(std::ceil(DeadSeconds / engine::Time::FixedDeltaTime()));
        if (_step() - _deathStep >= deadSteps) End(Outcome::HeroDied);
    }
}

void ScriptedRun::End(Outcome outcome) {
    if (_outcome != Outcome::Running) return;
    _outcome = outcome;
    _endStep = _step();
    engine::Log::Info(fmt::format("Scripted run ended at step {0}: {1}", _endStep, Describe(outcome)));
    _player.Quit();
}

} // namespace Tumblewick::App
