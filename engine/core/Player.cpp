/*
 * Drives the engine one frame at a time: RunFrame measures the elapsed time, then passes control
 * through tasks, scenes, fixed steps, updates and hooks in a fixed order. AdvanceTime leaves the
 * scaled delta that RunFixedSteps adds to its accumulator, so it must run first. Construction
 * replaces the process clock and installs the main task context; Shutdown takes the scenes and
 * tasks down once, and the destructor then puts the earlier clock back.
 */
#include "engine/core/Player.h"

#include "engine/core/Routines.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::vector<Player*>& Players() {
    static std::vector<Player*> players;
    return players;
}

std::int64_t ToNanoseconds(double seconds) { return SecondsToNanoseconds(seconds); }

// Slack for float steps that do not sum exactly (1/60 s and the like), far below a nanosecond.
constexpr double StepTolerance = 1e-9;
} // namespace

Player::Player(PlayerSettings settings) : _settings(std::move(settings)), _previousClock(engine::Clock::Current()) {
    if (_settings.Headless) {
        _headlessClock = std::dynamic_pointer_cast<ManualClock>(_settings.Clock);
        // A configured clock that is not a ManualClock is replaced too, since headless frames must
        // be able to move the clock themselves.
        if (!_headlessClock) _headlessClock = std::make_shared<ManualClock>();
        _clock = _headlessClock;
    } else {
        _clock = _settings.Clock ? _settings.Clock : _previousClock;
    }
    engine::Clock::Set(_clock);
    Time::Reset();
    Time::SetFixedDeltaTime(_settings.FixedDeltaTime);
    _context = MainThreadContext::Install();
    // The baseline for the first frame, which therefore measures only the time since construction,
    // whatever the clock already showed.
    _lastFrameNanoseconds = _clock->NowNanoseconds();
    Players().push_back(this);
    // Nothing of an earlier Player's run carries over.
    RoutineRunner::DropStale();
}

Player::~Player() {
    // Comes first, so quit and destroy hooks still find this Player through Current() and still
    // read its clock.
    Shutdown();
    auto& players = Players();
    // Erased by value rather than popped, so Players may be destroyed in any order.
    players.erase(std::remove(players.begin(), players.end(), this), players.end());
    // Clears the thread's context only if it is still this Player's; one installed since then is
    // left in place.
    if (SynchronizationContext::Current() == std::static_pointer_cast<SynchronizationContext>(_context))
        SynchronizationContext::SetCurrent(nullptr);
    engine::Clock::Set(_previousClock);
}

Player* Player::Current() {
    auto& players = Players();
    return players.empty() ? nullptr : players.back();
}

void Player::AdvanceTime() {
    auto& t = Time::Internal();
    // Uses the current fixed step, not the one in the settings, so changing it at run time also
    // changes the length of headless frames.
    if (_headlessClock) _headlessClock->AdvanceNanoseconds(ToNanoseconds(t.FixedDeltaTime));
    std::int64_t now = _clock->NowNanoseconds();
    // A clock that stands still or goes backwards gives a zero delta, never a negative one.
    std::int64_t elapsed = now > _lastFrameNanoseconds ? now - _lastFrameNanoseconds : 0;
    _lastFrameNanoseconds = now;

    double unscaled = static_cast<double>(elapsed) / 1e9;
    // The cap applies before the time scale, and only to scaled time. With a cap of 1/3 s and a
    // scale of 2, a 0.5 s stall gives an unscaled delta of 0.5 and a scaled one of about 0.667.
    double capped = std::min(unscaled, static_cast<double>(_settings.MaximumDeltaTime));
    _scaledDelta = capped * t.TimeScale;
    _unscaledTotal += unscaled;
    _scaledTotal += _scaledDelta;
    t.UnscaledDeltaTime = static_cast<float>(unscaled);
    // The totals are summed as doubles and narrowed only here. Near 100000 s a float moves in
    // steps of about 0.008, so summing in float would lose much of each small delta.
    t.UnscaledTime = static_cast<float>(_unscaledTotal);
    t.DeltaTime = static_cast<float>(_scaledDelta);
    t.Time = static_cast<float>(_scaledTotal);
    ++t.FrameCount;
}

void Player::RunFixedSteps() {
    auto& t = Time::Internal();
    auto& registry = _scenes._registry;
    _fixedStepsLastFrame = 0;
    // What is left over carries to the next frame. From an empty accumulator, a scaled delta of
    // 0.05 with a 0.02 step runs two steps and keeps 0.01.
    _fixedAccumulator += _scaledDelta;
    // The step in whole nanoseconds, as the headless clock advances, so 0.02 s frames and steps
    // match exactly instead of drifting by float rounding.
    auto stepOf = [](float seconds) { return static_cast<double>(ToNanoseconds(seconds)) / 1e9; };
    double step = stepOf(t.FixedDeltaTime);
    // A step of zero or less must end the loop, since subtracting it would never drain the
    // accumulator.
    while (step > 0.0 && _fixedAccumulator + StepTolerance >= step) {
        _fixedAccumulator -= step;
        _fixedTotal += step;
        t.FixedTime = static_cast<float>(_fixedTotal);
        t.InFixedStep = true;
        RunHooks(PlayerPhase::FixedTick);
        detail::Lifecycle::RunFixedUpdate(registry);
        RunHooks(PlayerPhase::FixedTweens);
        if (auto* main = MainThreadContext::CurrentMain()) main->RunFixedStep();
        t.InFixedStep = false;
        ++_fixedStepsLastFrame;
        step = stepOf(t.FixedDeltaTime); // a step may change it
    }
    // The tolerance can admit a step slightly before it is due, leaving a tiny negative remainder,
    // which is dropped here.
    if (_fixedAccumulator < 0.0) _fixedAccumulator = 0.0;
}

void Player::RunFrame() {
    if (_shutDown) return;
    auto& registry = _scenes._registry;
    AdvanceTime();
    // The main context is this thread's current one (no lock, no reference count) unless a caller
    // has set another.
    if (auto* main = MainThreadContext::CurrentMain())
        main->RunFrame();
    else if (auto shared = MainThreadContext::Main())
        shared->RunFrame();
    // Precedes RunStarts, so components enabled by a scene load can get their Start in this same
    // frame.
    _scenes.ProcessPending();
    detail::Lifecycle::RunStarts(registry);
    RunFixedSteps();
    RunHooks(PlayerPhase::Tick);
    detail::Lifecycle::RunUpdate(registry);
    RunHooks(PlayerPhase::Tweens);
    RunHooks(PlayerPhase::UnscaledTweens);
    RunHooks(PlayerPhase::LateTick);
    detail::Lifecycle::RunLateUpdate(registry);
    TaskScheduler::ReportUnobserved();
    RunHooks(PlayerPhase::Render);
    // Comes last because it frees what was destroyed during the frame, which later phases may
    // still hold.
    _scenes.EndFrame();
}

int Player::RunFrames(int count) {
    int ran = 0;
    while (ran < count && !_quitRequested && !_shutDown) {
        RunFrame();
        ++ran;
    }
    return ran;
}

void Player::Run() {
    while (!_quitRequested && !_shutDown) RunFrame();
    Shutdown();
}

void Player::Shutdown() {
    if (_shutDown) return;
    // Set before any hook runs, so a Shutdown or RunFrame called from a quit hook returns at once.
    _shutDown = true;
    detail::Lifecycle::SendApplicationQuit(_scenes.AllScenes());
    // Scenes go before the task context, so their teardown hooks run while it is still up.
    _scenes.UnloadAll();
    RoutineRunner::DropStale();
    if (auto main = MainThreadContext::Main()) main->Shutdown();
    TaskScheduler::ReportUnobserved();
}

void Player::SetPaused(bool paused) {
    if (_paused == paused || _shutDown) return;
    _paused = paused;
    detail::Lifecycle::SendApplicationPause(_scenes.AllScenes(), paused);
}

Player::HookToken Player::AddHook(PlayerPhase phase, std::function<void()> hook) {
    // Tokens start at 1 and are shared by all phases, which lets RemoveHook find one without being
    // told its phase.
    _hooks[static_cast<std::size_t>(phase)].push_back(std::make_unique<Hook>(Hook{++_lastHookToken, std::move(hook)}));
    return _lastHookToken;
}

bool Player::RemoveHook(HookToken token) {
    for (std::size_t phase = 0; phase < PhaseCount; ++phase) {
        auto& list = _hooks[phase];
        auto it = std::find_if(list.begin(), list.end(), [token](const auto& h) { return h->Token == token && !h->Removed; });
        if (it == list.end()) continue;
        // Erasing from the list being run would destroy a callback during its own call and shift
        // the rest: if A of A, B, C removed itself at index 0, B would move there and be skipped.
        // It is only marked, and RunHooks erases it after the loop.
        if (phase == _runningPhase) {
            (*it)->Removed = true;
            _hooksMarked = true;
        } else {
            list.erase(it);
        }
        return true;
    }
    return false;
}

void Player::RunHooks(PlayerPhase phase) {
    auto& list = _hooks[static_cast<std::size_t>(phase)];
    if (list.empty()) return;
    // Hooks added meanwhile wait for the next run of the phase; each entry stays in place as the list grows.
    _runningPhase = static_cast<std::size_t>(phase);
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Looked up by index each time, because a callback may add a hook and reallocate the list;
        // the Hook itself is a separate allocation, so this reference survives that.
        Hook& hook = *list[i];
        if (!hook.Removed) detail::Lifecycle::Invoke([&] { hook.Callback(); });
    }
    _runningPhase = PhaseCount;
    if (_hooksMarked) {
        std::erase_if(list, [](const auto& h) { return h->Removed; });
        _hooksMarked = false;
    }
}

} // namespace engine
