/*
 * Plays a level without a person: it presses play, watches the run and quits the player with one
 * Outcome. The OnEvent handlers only set flags and counters; the decisions are made in Update,
 * which runs as a hook in the player's Tick phase. Before the start Update goes through
 * UpdateBeforeStart; afterwards it checks the menu, then the popups, then the stall. A negative
 * _framesSinceOutro or _framesSinceDeath means that no popup is being waited for. End keeps the
 * first outcome, and later updates do nothing.
 */
#include "app/ScriptedRun.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/base/Exceptions.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "framework/core/EventBus/IEventBus.h"

namespace Tumblewick::App {

using Gameplay::Events::CharacterDeathEvent;
using Gameplay::Events::CharacterReachedNewRow;
using Gameplay::Events::FinishGameEvent;
using Gameplay::Events::ResumeGameEvent;
using Gameplay::Intro::Events::StartIntroEvent;
using Gameplay::Intro::Events::StartOutroEvent;
using Level::Events::LevelServiceInitializedEvent;

ScriptedRun::ScriptedRun(engine::Player& player, std::shared_ptr<Hearthkit::EventBus::IEventBus> bus, std::function<std::int64_t()> step,
                         std::function<StartState()> start, Screen screen)
    : _player(player), _bus(std::move(bus)), _step(std::move(step)), _start(std::move(start)), _screen(std::move(screen)) {}

ScriptedRun::~ScriptedRun() { Detach(); }

void ScriptedRun::Attach() {
    if (_attached) return;
    _attached = true;
    // Needs a shared_ptr that already owns this object, so Attach cannot be called from the
    // constructor.
    auto self = shared_from_this();
    _bus->AddListener<LevelServiceInitializedEvent>(self);
    _bus->AddListener<StartOutroEvent>(self);
    _bus->AddListener<CharacterDeathEvent>(self);
    _bus->AddListener<ResumeGameEvent>(self);
    _bus->AddListener<CharacterReachedNewRow>(self);
    _bus->AddListener<FinishGameEvent>(self);
    _bus->AddListener<StartIntroEvent>(self);
    // The hook holds a bare this, unlike the weakly held listeners, so Detach has to remove it
    // before the object goes, and the player has to outlive the run.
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
        _bus->RemoveListener<CharacterReachedNewRow>(self);
        _bus->RemoveListener<FinishGameEvent>(self);
        _bus->RemoveListener<StartIntroEvent>(self);
    }
    _player.RemoveHook(_hook);
}

const char* ScriptedRun::Describe(Outcome outcome) {
    switch (outcome) {
    case Outcome::Running: return "still running";
    case Outcome::LevelWon: return "the level-won popup opened and the outro finished";
    case Outcome::RevivePopupOpened: return "the revive popup opened";
    case Outcome::BackAtMenu: return "back at the menu with nothing left to press";
    case Outcome::NoPopup: return "no popup opened";
    case Outcome::BootFailed: return "the boot failed";
    case Outcome::LevelFailed: return "the level could not be built";
    case Outcome::LevelNotBuilt: return "no level was built";
    case Outcome::PlayNotPressed: return "the play button could not be pressed";
    case Outcome::Stalled: return "the hero reached no new row";
    }
    return "";
}

bool ScriptedRun::IsFailure(Outcome outcome) noexcept {
    return outcome == Outcome::BootFailed || outcome == Outcome::LevelFailed || outcome == Outcome::LevelNotBuilt ||
           outcome == Outcome::PlayNotPressed || outcome == Outcome::Stalled;
}

std::int64_t ScriptedRun::FramesOf(float seconds) {
    // Bounds are counted in updates, not in real time, so a slow machine does not use them up
    // sooner. A part step rounds up: 0.05 s at a 0.02 s step is 2.5 and gives 3.
    return static_cast<std::int64_t>(std::ceil(seconds / engine::Time::FixedDeltaTime()));
}

engine::Task<> ScriptedRun::OnEvent(LevelServiceInitializedEvent) {
    // Before the press this event marks a start as due. After it, the event marks a return to the
    // menu, and clearing both waits keeps the run from expecting a popup of the level it has left.
    if (!_started) {
        _startPending = true;
    } else {
        // The game scene was loaded again (a popup's claim or give-up): the run is over.
        _atMenu = true;
        _framesSinceDeath = -1;
        _framesSinceOutro = -1;
        _framesWaiting = 0;
    }
    return engine::Task<>::Completed();
}

engine::Task<> ScriptedRun::OnEvent(StartIntroEvent) {
    // A press of the --ui file started the next run from the menu.
    _atMenu = false;
    _framesWaiting = 0;
    return engine::Task<>::Completed();
}

engine::Task<> ScriptedRun::OnEvent(StartOutroEvent) {
    // A repeated event does not restart the wait. The finish count starts from zero here, so
    // finish events from before the outro do not count.
    if (_framesSinceOutro < 0) {
        _framesSinceOutro = 0;
        _finishEvents = 0;
    }
    return engine::Task<>::Completed();
}

engine::Task<> ScriptedRun::OnEvent(FinishGameEvent) {
    ++_finishEvents;
    return engine::Task<>::Completed();
}

engine::Task<> ScriptedRun::OnEvent(CharacterDeathEvent) {
    if (_framesSinceDeath < 0) _framesSinceDeath = 0;
    return engine::Task<>::Completed();
}

engine::Task<> ScriptedRun::OnEvent(ResumeGameEvent) {
    // A resume ends the wait for the revive popup; the next death starts a new one.
    _framesSinceDeath = -1;
    return engine::Task<>::Completed();
}

engine::Task<> ScriptedRun::OnEvent(CharacterReachedNewRow) {
    _framesWaiting = 0;
    return engine::Task<>::Completed();
}

void ScriptedRun::UpdateBeforeStart() {
    const StartState state = _start ? _start() : StartState{};
    // A failed boot or build (or a listener that takes the level) means no start can come.
    if (state.BootFailure) {
        End(Outcome::BootFailed, engine::DescribeException(state.BootFailure));
        return;
    }
    if (state.LevelFailure) {
        End(Outcome::LevelFailed, engine::DescribeException(state.LevelFailure));
        return;
    }
    if (_startPending && !state.LevelBuilding) {
        // The game view may still be opening: pressed again each frame until it is reached.
        _playRefused = _screen.PressPlay ? _screen.PressPlay() : "there is no play button";
        // An empty answer means the button was pressed; any other text is the reason it was not,
        // kept for the message if time runs out.
        if (_playRefused.empty()) {
            _startPending = false;
            _started = true;
            _framesWaiting = 0;
            engine::Log::Info(fmt::format("Scripted run: pressed the play button at step {0}", _step()));
            return;
        }
    }
    // Counts the updates before the start, those with a refused press or a level still building
    // included. At the bound, a start that is due blames the button, and anything else blames the
    // level.
    if (++_framesWaiting < FramesOf(StartSeconds)) return;
    if (_startPending && !state.LevelBuilding)
        End(Outcome::PlayNotPressed, fmt::format("in {0} s ({1} frames): {2}", StartSeconds, _framesWaiting, _playRefused));
    else
        End(Outcome::LevelNotBuilt, fmt::format("in {0} s ({1} frames): a boot step or the level's build did not finish",
                                                StartSeconds, _framesWaiting));
}

void ScriptedRun::Update() {
    if (_outcome != Outcome::Running) return;
    if (!_started) {
        UpdateBeforeStart();
        return;
    }
    // Without a NothingLeftToPress function nothing is taken to be left, so the menu ends the run.
    // While presses are left, the stall count below still goes on.
    if (_atMenu && (!_screen.NothingLeftToPress || _screen.NothingLeftToPress())) {
        const StartState state = _start ? _start() : StartState{};
        if (!state.LevelBuilding) {
            End(Outcome::BackAtMenu);
            return;
        }
    }
    // Popups come before the stall, so a popup found on the update that would reach the stall
    // bound still decides the outcome.
    if (UpdatePopupWait()) return;
    if (++_framesWaiting >= FramesOf(StallSeconds))
        End(Outcome::Stalled, fmt::format("for {0} s ({1} frames)", StallSeconds, _framesWaiting));
}

bool ScriptedRun::UpdatePopupWait() {
    const auto isOpen = [this](const char* viewClass) { return _screen.Open && _screen.Open(viewClass); };
    const bool nothingLeft = !_screen.NothingLeftToPress || _screen.NothingLeftToPress();
    // The outro's own FinishGameEvent is the second of the level's end; the popup opens on the first.
    if (_framesSinceOutro >= 0 && _finishEvents >= 2 && isOpen(LevelWonPopup)) {
        // With presses left the popup is not the end: its wait is switched off and the run goes
        // on.
        if (nothingLeft) {
            End(Outcome::LevelWon);
            return true;
        }
        _framesSinceOutro = -1; // it came; the --ui file answers it
    }
    if (_framesSinceDeath >= 0 && isOpen(RevivePopup)) {
        if (nothingLeft) {
            End(Outcome::RevivePopupOpened);
            return true;
        }
        _framesSinceDeath = -1;
    }
    const std::int64_t bound = FramesOf(PopupSeconds);
    // The popup was looked for above, so one that is open by now wins over the bound. With a bound
    // of 100, updates 1 to 100 pass and the 101st ends the run.
    if (_framesSinceOutro >= 0 && ++_framesSinceOutro > bound) {
        End(Outcome::NoPopup, fmt::format("within {0} s of the outro's start: waited for {1}", PopupSeconds, LevelWonPopup));
        return true;
    }
    if (_framesSinceDeath >= 0 && ++_framesSinceDeath > bound) {
        End(Outcome::NoPopup, fmt::format("within {0} s of the hero's death: waited for {1}", PopupSeconds, RevivePopup));
        return true;
    }
    return false;
}

void ScriptedRun::End(Outcome outcome, const std::string& detail) {
    if (_outcome != Outcome::Running) return;
    _outcome = outcome;
    _endStep = _step();
    // "...: the level could not be built: <cause>", "...: no level was built in 60 s (...)".
    const bool cause = outcome == Outcome::BootFailed || outcome == Outcome::LevelFailed;
    const char* separator = detail.empty() ? "" : cause ? ": " : " ";
    const std::string line = fmt::format("Scripted run ended at step {0}: {1}{2}{3}", _endStep, Describe(outcome), separator, detail);
    // The log level matters beyond the text: LoggedFailures counts Error lines, so a failure
    // raises its count, while NoPopup, a Warning, does not.
    if (IsFailure(outcome))
        engine::Log::Error(line);
    else if (outcome == Outcome::NoPopup)
        engine::Log::Warning(line);
    else
        engine::Log::Info(line);
    _player.Quit();
}

} // namespace Tumblewick::App
