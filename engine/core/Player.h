#pragma once
// The main loop. Each frame, in this order:
//  1. advance the clocks and frame time (headless: the clock moves by one fixed step per frame);
//  2. the main thread's posted work and due timers;
//  3. queued scene loads and unloads;
//  4. Start of components enabled since the last start phase;
//  5. as many fixed steps as scaled time allows (none at time scale 0), each: FixedTick hooks
//     (containers), FixedUpdate of components in creation order, FixedTweens hooks, then the
//     tasks waiting for the next fixed step (NextFixedStep);
//  6. Tick hooks, then Update of components;
//  7. Tweens hooks (scaled), UnscaledTweens hooks;
//  8. LateTick hooks, then LateUpdate of components;
//  9. the report of unobserved task failures;
// 10. Render hooks; then what was destroyed this frame is freed.
// Hooks let the containers and the tween library plug in without the Player knowing them; a
// hook's exception is logged as an engine exception, like a component hook's.
#include "engine/core/SceneManager.h"
#include "engine/tasks/MainThreadContext.h"
#include "engine/time/Clock.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct PlayerSettings {
    float FixedDeltaTime = 0.02f;
    // Scaled frame time is capped here, which also caps the fixed steps of one frame.
    float MaximumDeltaTime = 1.f / 3.f;
    // Headless: no real clock; every frame advances the clock by one fixed step.
    bool Headless = false;
    // Installed as the process clock. Headless needs a ManualClock here (one is made when null);
    // otherwise null keeps the current process clock.
    std::shared_ptr<IClock> Clock;
};

enum class PlayerPhase { FixedTick, FixedTweens, Tick, Tweens, UnscaledTweens, LateTick, Render };

class Player {
public:
    using HookToken = std::uint64_t;

    // Installs the clock, resets frame time and makes the main thread's task context.
    explicit Player(PlayerSettings settings = {});
    // Shuts down if that has not happened, then restores the previous process clock.
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // The Player that lives now (the latest made), or null.
    static Player* Current();

    SceneManager& Scenes() { return _scenes; }
    const PlayerSettings& Settings() const { return _settings; }
    // The clock frames read; in headless mode a ManualClock that tests may also advance.
    const std::shared_ptr<IClock>& GetClock() const { return _clock; }

    void RunFrame();
    // Runs up to `count` frames, stopping after a frame in which Quit was asked (or at once if it
    // already was). Returns the number of frames run.
    int RunFrames(int count);
    // Frames until Quit, then Shutdown.
    void Run();
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // OnApplicationQuit on every live component that has woken, in every scene; then every scene is
    // unloaded (the kept-across-loads one last), the task context shut down and the last unobserved
    // failures reported. Later frames do nothing.
    void Shutdown();
    bool IsShutDown() const { return _shutDown; }

    // Delivers OnApplicationPause(paused) to every live component that has woken, on a change only.
    // Frames keep running if asked; pausing the loop is the front end's business.
    void SetPaused(bool paused);
    bool IsPaused() const { return _paused; }

    HookToken AddHook(PlayerPhase phase, std::function<void()> hook);
    bool RemoveHook(HookToken token);

    // How many fixed steps the last frame ran.
    int FixedStepsLastFrame() const { return _fixedStepsLastFrame; }

private:
    struct Hook {
        HookToken Token;
        std::function<void()> Callback;
        bool Removed = false;
    };
    static constexpr std::size_t PhaseCount = static_cast<std::size_t>(PlayerPhase::Render) + 1;

    void AdvanceTime();
    void RunFixedSteps();
    void RunHooks(PlayerPhase phase);

    PlayerSettings _settings;
    std::shared_ptr<IClock> _previousClock;
    std::shared_ptr<IClock> _clock;
    std::shared_ptr<ManualClock> _headlessClock;
    std::shared_ptr<MainThreadContext> _context;
    SceneManager _scenes;

    std::array<std::vector<std::shared_ptr<Hook>>, PhaseCount> _hooks;
    std::vector<std::shared_ptr<Hook>> _hookSnapshot;
    HookToken _lastHookToken = 0;

    std::int64_t _lastFrameNanoseconds = 0;
    double _unscaledTotal = 0.0;
    double _scaledTotal = 0.0;
    double _fixedTotal = 0.0;
    double _fixedAccumulator = 0.0;
    double _scaledDelta = 0.0;
    int _fixedStepsLastFrame = 0;
    bool _quitRequested = false;
    bool _shutDown = false;
    bool _paused = false;
};

} // namespace engine
