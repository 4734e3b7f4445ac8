#pragma once
// A run without a person: once the game scene's level is built it presses the game view's play
// button through the canvas, as a finger would (in a frame's update, after every listener of the
// build has taken the level; the button sends StartIntroEvent and the intro's end starts the run),
// and it ends the process's run when the revive popup has opened after a death, or when the
// level-won popup is open and the outro has sent its own FinishGameEvent (the second of the
// level's end). When the --ui file answers such a popup (a claim, a give-up), the game scene loads
// again, and the run ends back at the menu once the file has nothing left to press (a press of the
// file on the play button there starts the next run). With no popup within PopupSeconds of a
// death or of the outro's start it ends with a Warning naming the popup it waited for. The
// scripted input itself comes from the game scene's container (ScriptedInputInstaller).
//
// Nothing it waits for may keep it waiting for ever: a boot or a level build that failed ends it
// at once; no level built within StartSeconds (a boot step that never completes), or no new row
// reached for StallSeconds once the run goes (a game paused with nobody to resume it, a hero who
// cannot move), ends it too. Each of these ends is a failure, logged as an Error that names why.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Player.h"
#include "framework/core/EventBus/IEventListener.h"
#include "game/runner/Gameplay/Events/CharacterDeathEvent.h"
#include "game/runner/Gameplay/Events/CharacterReachedNewRow.h"
#include "game/runner/Gameplay/Events/FinishGameEvent.h"
#include "game/runner/Gameplay/Events/ResumeGameEvent.h"
#include "game/runner/Gameplay/Intro/Events/StartIntroEvent.h"
#include "game/runner/Gameplay/Intro/Events/StartOutroEvent.h"
#include "game/runner/Level/Events/LevelServiceInitializedEvent.h"

namespace Hearthkit::EventBus {
class IEventBus;
}

namespace Tumblewick::App {

class ScriptedRun final : public Hearthkit::EventBus::IEventListener<Level::Events::LevelServiceInitializedEvent>,
                          public Hearthkit::EventBus::IEventListener<Gameplay::Intro::Events::StartOutroEvent>,
                          public Hearthkit::EventBus::IEventListener<Gameplay::Events::CharacterDeathEvent>,
                          public Hearthkit::EventBus::IEventListener<Gameplay::Events::ResumeGameEvent>,
                          public Hearthkit::EventBus::IEventListener<Gameplay::Events::CharacterReachedNewRow>,
                          public Hearthkit::EventBus::IEventListener<Gameplay::Events::FinishGameEvent>,
                          public Hearthkit::EventBus::IEventListener<Gameplay::Intro::Events::StartIntroEvent>,
                          public std::enable_shared_from_this<ScriptedRun> {
public:
    // Bounds, in frames of the fixed step, of the waits that may never end.
    static constexpr float StartSeconds = 60.f;
    static constexpr float StallSeconds = 60.f;
    static constexpr float PopupSeconds = 10.f;
    // The end-of-run popups, by view class.
    static constexpr const char* RevivePopup = "KeepPlayingPopupView";
    static constexpr const char* LevelWonPopup = "LevelWonPopupView";

    enum class Outcome { Running, LevelWon, RevivePopupOpened, BackAtMenu, NoPopup, BootFailed, LevelFailed, LevelNotBuilt, PlayNotPressed, Stalled };

    // What the start waits on: the boot and the level's latest build.
    struct StartState {
        std::exception_ptr BootFailure;  // set once the boot has failed
        bool LevelBuilding = false;      // a level build is going on
        std::exception_ptr LevelFailure; // set once the latest level build has failed
    };

    // The screen as the run sees it. PressPlay taps the play button: empty when it reached it, else
    // why not (asked each frame until it reaches). The end asks, once a frame while a popup is
    // awaited, whether a popup of that class is open and offers a press, and whether the --ui file
    // has nothing left to press (a popup that the file will still answer does not end the run; it
    // only ends the wait's bound).
    struct Screen {
        std::function<std::string()> PressPlay;
        std::function<bool(const std::string& viewClass)> Open;
        std::function<bool()> NothingLeftToPress;
    };

    ScriptedRun(engine::Player& player, std::shared_ptr<Hearthkit::EventBus::IEventBus> bus, std::function<std::int64_t()> step,
                std::function<StartState()> start = {}, Screen screen = {});
    ~ScriptedRun() override;

    // Registers on the bus and with the player's update; Detach undoes both.
    void Attach();
    void Detach();

    Outcome GetOutcome() const noexcept { return _outcome; }
    // The physics step at which the run ended (or -1).
    std::int64_t EndStep() const noexcept { return _endStep; }
    static const char* Describe(Outcome outcome);
    // An end that did not play the level: the run could not start, or stopped making progress.
    static bool IsFailure(Outcome outcome) noexcept;

    engine::Task<> OnEvent(Level::Events::LevelServiceInitializedEvent eventInstance) override;
    engine::Task<> OnEvent(Gameplay::Intro::Events::StartOutroEvent eventInstance) override;
    engine::Task<> OnEvent(Gameplay::Events::CharacterDeathEvent eventInstance) override;
    engine::Task<> OnEvent(Gameplay::Events::ResumeGameEvent eventInstance) override;
    engine::Task<> OnEvent(Gameplay::Events::CharacterReachedNewRow eventInstance) override;
    engine::Task<> OnEvent(Gameplay::Events::FinishGameEvent eventInstance) override;
    engine::Task<> OnEvent(Gameplay::Intro::Events::StartIntroEvent eventInstance) override;

private:
    void Update();
    void UpdateBeforeStart();
    // True when the run ended at an awaited popup, or on the wait's bound.
    bool UpdatePopupWait();
    void End(Outcome outcome, const std::string& detail = {});
    static std::int64_t FramesOf(float seconds);

    engine::Player& _player;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _bus;
    std::function<std::int64_t()> _step;
    std::function<StartState()> _start;
    Screen _screen;
    std::string _playRefused; // why the latest press of the play button did nothing
    engine::Player::HookToken _hook = 0;
    bool _attached = false;
    bool _startPending = false;
    bool _started = false;
    bool _atMenu = false; // the game scene loaded again after the run started, and no run goes since
    // Frames since the death or the outro's start whose popup is awaited (-1: none awaited).
    std::int64_t _framesSinceDeath = -1;
    std::int64_t _framesSinceOutro = -1;
    int _finishEvents = 0; // FinishGameEvents since the outro started
    std::int64_t _endStep = -1;
    // Frames since the wait began: for the level before the start, for a new row after it.
    std::int64_t _framesWaiting = 0;
    Outcome _outcome = Outcome::Running;
};

} // namespace Tumblewick::App
