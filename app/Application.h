#pragma once
// The tumblewick executable's start-up: command line, engine, content, project context, boot scene.
#include <cstdint>
#include <memory>

#include "framework/core/Logger/LogLevel.h"
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Player;
namespace di {
class Container;
}
}

namespace Tumblewick::App {

struct Options {
    bool Help = false;
    bool Version = false;
    bool Headless = false;               // --headless: no window even when one could open
    std::string Screenshot;              // --screenshot FILE: the last frame drawn, as a PNG, at the end
    std::optional<std::int64_t> Frames; // none: until the game quits (or an interrupt)
    std::string ContentDir = "content";
    std::string SaveDir;                 // empty: the default save folder
    std::optional<int> Seed;             // none: taken from the clock (and logged); a fixed one for a script
    std::string Script;                  // a scripted-input settings file to play (empty: none)
    std::string Ui;                      // a file of pointer actions (--ui; empty: none)
    std::string Trace;                   // where the run trace goes (empty: none)
    std::optional<int> Level;            // the level to play (none: the player's current level)
    bool Keyboard = false;               // the keyboard input service beside the swipes (a window)
    // --log-level: the logger's level and the least level written to stderr. None: the authored
    // logger level, and Run writes Info and above to stderr.
    std::optional<Hearthkit::Logger::LogLevel> LogLevel;
};

// The seed of a scripted run (--script or --ui) without --seed.
inline constexpr int ScriptedRunSeed = 1;
// The game view's play button, as a --ui press names it: the view class and the path below it.
struct WidgetPath {
    const char* View;
    const char* Widget;
};
inline constexpr WidgetPath PlayButton{"GameUiView", "MenuContainer/PlayButton"};
// The same button as a path among the loaded objects (the view's object is "GameUi").
inline constexpr const char* PlayButtonObject = "GameUi/MenuContainer/PlayButton";

// Exit statuses of Run.
enum ExitStatus : int {
    ExitOk = 0,
    ExitStartFailed = 1,  // the content could not be opened or the engine could not start, or an output
                          // file (--trace, --screenshot) could not be written
    ExitUsage = 2,        // a bad command line
    ExitRunFailed = 3,    // a --frames or --script run logged an error or an exception (a content error,
                          // say), or a scripted run could not start or stopped making progress
};

// Throws std::invalid_argument with a message for a bad command line.
Options ParseOptions(const std::vector<std::string>& args);
// $XDG_DATA_HOME/tumblewick, else ~/.local/share/tumblewick.
std::string DefaultSaveDir();

// A booted application: the engine, its content and the project context, with the boot scene
// requested. Frames are run by the caller. The run's random seed is set and logged first.
class Application {
public:
    explicit Application(const Options& options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    engine::Player& GetPlayer();
    const std::string& SaveDir() const { return _saveDir; }
    int Seed() const { return _seed; }
    // Physics steps run since the engine started; the scripted run and the trace count in them.
    std::int64_t PhysicsSteps() const;
    // The outcome of a --script run ("still running" while it goes on; empty without a script).
    std::string ScriptOutcome() const;
    // Ends the run trace (--trace) and closes its file; false when any of it could not be written
    // (logged as an Error naming the file). True without a trace, and on later calls once ended.
    bool EndTrace();
    // A --script run that ended without playing its level to an end (it could not start, or it
    // stopped making progress).
    bool ScriptFailed() const;
    // A headless run without a person (--frames or --script) after a frame: when it waits at an
    // open popup with no --ui action left, logs why, quits the player and returns true.
    bool EndIfWaitingAtPopup();
    // The popup such a run ended at (empty while it has not).
    std::string EndedAtPopup() const;
    // The level the run plays (--level past the last level plays the last), or none without
    // --level.
    std::optional<int> LevelPlayed() const { return _levelPlayed; }

private:
    // Makes the trace and the scripted run, on the installed container before it starts.
    void Observe(const Options& options, const std::shared_ptr<engine::di::Container>& container);

    struct State;
    std::unique_ptr<State> _state;
    std::string _saveDir;
    int _seed = 0;
    std::optional<int> _levelPlayed;
};

// Parses the command line and runs the game; returns the process exit code.
int Main(int argc, char** argv);
int Run(const std::vector<std::string>& args);

} // namespace Tumblewick::App
