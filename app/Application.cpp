#include "app/Application.h"

#include "app/BuildSettings.h"
#include "app/RunTrace.h"
#include "app/ScriptedRun.h"
#include "app/ScriptedUi.h"
#include "app/InterruptHandler.h"
#include "app/LoggedFailures.h"
#include "app/OutputFile.h"
#include "app/WindowBackEnd.h"
#include "framework/ui/Definitions/UiDefinitionProvider.h"
#include "engine/assets/Addressables.h"
#include "engine/base/Recycler.h"
#include "engine/base/SharedObjects.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/JsonReader.h"
#include "engine/content/Resources.h"
#include "engine/core/Player.h"
#include "engine/core/SceneTemplate.h"
#include "engine/di/ProjectContext.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/random/RandomSeed.h"
#include "engine/storage/SaveFile.h"
#include "framework/services/Bootstrap/BootstrapService.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/ui/Definitions/UiDefinitionProvider.h"
#include "framework/ui/UiService.h"
#include "game/runner/Input/KeyboardInputService.h"
#include "game/runner/Input/ScriptedInputInstaller.h"
#include "game/runner/Level/Data/LevelCollection.h"
#include "game/runner/Level/Data/WorldData.h"
#include "game/runner/Level/LevelService.h"
#include "game/screens/Player/UserService.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <limits>
#include <stdexcept>

namespace Tumblewick::App {
namespace {

constexpr const char* kHelp =
    "Usage: tumblewick [options]\n"
    "  --headless        run without a window (the default when no display is available or the\n"
    "                    executable was built without the SDL2 window back end)\n"
    "  --screenshot FILE when the run ends, write the last frame drawn as a PNG (headless: the\n"
    "                    final state drawn offscreen at 1280x720)\n"
    "  --frames N        run N frames, then quit (headless as fast as possible, in a window in real\n"
    "                    time); without it the game runs until it quits or is interrupted (Ctrl-C)\n"
    "  --content DIR     the authored content folder (default: content)\n"
    "  --save-dir DIR    where save files go (default: $XDG_DATA_HOME/tumblewick)\n"
    "  --seed N          the random seed (default: taken from the clock, or 1 for --script or\n"
    "                    --ui); the log names the seed of every run, so --seed replays it\n"
    "  --script FILE     play a run from a scripted-input settings file: the menu's play button is\n"
    "                    pressed as soon as the level is built, and the program ends when the\n"
    "                    revive popup opens, when the level-won popup is open and the outro has\n"
    "                    finished (or after --frames; a Warning when no popup comes 10 s after a\n"
    "                    death or the outro); it ends at once when the boot or the level's build\n"
    "                    fails, and after 60 s when no level is built, the play button cannot be\n"
    "                    pressed or the hero reaches no new row; headless, as fast as possible\n"
    "  --ui FILE         pointer actions for a run without a person: presses on a view's widgets\n"
    "                    (only where a finger could reach them) and swipes, each a number of\n"
    "                    frames after a named view opened or after the previous action; a\n"
    "                    headless --frames or --script run that waits at an open popup with no\n"
    "                    action left ends there\n"
    "  --level N         the level to play (default: the player's saved level); past the last\n"
    "                    level, the last one, with a warning; the saved level changes only when\n"
    "                    the level is won\n"
    "  --trace FILE      write the run's events to FILE, one JSON object a line\n"
    "  --keyboard        steer with the keyboard too (W/Up jump, S/Down slide, A/Left, D/Right)\n"
    "  --log-level LEVEL the log lines written to stderr, and the logger's own level: Verbose (the\n"
    "                    boot's steps, analytics events, coins, sound cues), Info (the default:\n"
    "                    Info and above), Warning or Error; errors and exceptions always show\n"
    "  --version         print the version\n"
    "  --help            show this help\n"
    "Exit status: 0 done, 1 could not start or could not write the --trace or --screenshot file,\n"
    "2 bad command line, 3 a --frames or --script run that logged an error or an exception, or a\n"
    "scripted run that could not start or stopped making progress.\n";

// The authored term tables of the localization package.
constexpr const char* kLanguagesKey = "Languages";

std::string NeedValue(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    return args[++i];
}

Hearthkit::Logger::LogLevel LogLevelNamed(const std::string& value) {
    using Hearthkit::Logger::LogLevel;
    constexpr std::array<std::pair<const char*, LogLevel>, 4> levels = {
        {{"verbose", LogLevel::Verbose}, {"info", LogLevel::Info}, {"warning", LogLevel::Warning}, {"error", LogLevel::Error}}};
    std::string lower;
    for (const char c : value) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [name, level] : levels)
        if (lower == name) return level;
    throw std::invalid_argument("--log-level needs Verbose, Info, Warning or Error, not '" + value + "'");
}

engine::LogSeverity ConsoleSeverity(Hearthkit::Logger::LogLevel level) {
    using Hearthkit::Logger::LogLevel;
    switch (level) {
        case LogLevel::Verbose: return engine::LogSeverity::Verbose;
        case LogLevel::Info: return engine::LogSeverity::Info;
        case LogLevel::Warning: return engine::LogSeverity::Warning;
        case LogLevel::Error: return engine::LogSeverity::Error;
    }
    return engine::LogSeverity::Info;
}

long long WholeNumber(const std::string& option, const std::string& value, long long min, long long max, const char* wanted) {
    std::size_t used = 0;
    long long number = 0;
    bool parsed = false;
    try {
        number = std::stoll(value, &used);
        parsed = used == value.size();
    } catch (const std::exception&) {
    }
    if (!parsed || number < min || number > max) throw std::invalid_argument(option + " needs " + wanted + ", not '" + value + "'");
    return number;
}

// Frames until the game quits, the --frames run ends or an interrupt.
void RunHeadless(Application& app, const Options& options, const InterruptHandler& interrupt) {
    engine::Player& player = app.GetPlayer();
    if (options.Frames || !options.Script.empty()) {
        // As fast as possible: a script ends by itself, --frames caps it, and so does a popup that
        // waits with nothing left to press.
        const std::int64_t frames = options.Frames ? *options.Frames : std::numeric_limits<std::int64_t>::max();
        for (std::int64_t i = 0; i < frames && !player.QuitRequested() && !interrupt.Interrupted(); ++i) {
            player.RunFrame();
            if (app.EndIfWaitingAtPopup()) break;
        }
        return;
    }
    // In real time: one fixed step of simulated time per frame, paced by the wall clock.
    const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(player.Settings().FixedDeltaTime));
    auto next = std::chrono::steady_clock::now();
    while (!player.QuitRequested() && !interrupt.Interrupted()) {
        player.RunFrame();
        next += step;
        if (interrupt.WaitUntil(next)) break;
    }
}

// The screenshot's file; false, with an Error naming it, when there is no frame or it is not written.
bool WriteScreenshot(const std::string& path, const EncodedFrame& shot) {
    if (shot.Png.empty()) {
        engine::Log::Error("tumblewick: cannot make the screenshot " + path + ": " + shot.Failure);
        return false;
    }
    if (!OutputFile::WriteWhole("screenshot", path, shot.Png)) return false;
    engine::Log::Info("tumblewick: screenshot written to " + path);
    return true;
}

} // namespace

Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.Help = true;
        } else if (arg == "--version") {
            options.Version = true;
        } else if (arg == "--headless") {
            options.Headless = true;
        } else if (arg == "--screenshot") {
            options.Screenshot = NeedValue(args, i);
            if (options.Screenshot.empty()) throw std::invalid_argument("--screenshot needs a file name, not an empty value");
        } else if (arg == "--frames") {
            options.Frames = WholeNumber(arg, NeedValue(args, i), 0, std::numeric_limits<long long>::max(),
                                         "a whole number of 0 or more");
        } else if (arg == "--seed") {
            options.Seed = static_cast<int>(WholeNumber(arg, NeedValue(args, i), std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max(), "a whole number that fits in 32 bits"));
        } else if (arg == "--script" || arg == "--trace" || arg == "--ui") {
            std::string value = NeedValue(args, i);
            if (value.empty()) throw std::invalid_argument(arg + " needs a file, not an empty value");
            (arg == "--script" ? options.Script : arg == "--ui" ? options.Ui : options.Trace) = std::move(value);
        } else if (arg == "--level") {
            options.Level = static_cast<int>(WholeNumber(arg, NeedValue(args, i), 1, std::numeric_limits<int>::max(), "a level number of 1 or more"));
        } else if (arg == "--keyboard") {
            options.Keyboard = true;
        } else if (arg == "--log-level") {
            options.LogLevel = LogLevelNamed(NeedValue(args, i));
        } else if (arg == "--content") {
            options.ContentDir = NeedValue(args, i);
        } else if (arg == "--save-dir") {
            options.SaveDir = NeedValue(args, i);
            // An empty value would quietly mean the default folder.
            if (options.SaveDir.empty()) throw std::invalid_argument("--save-dir needs a folder, not an empty value");
        } else {
            throw std::invalid_argument("unknown option '" + arg + "'");
        }
    }
    return options;
}

std::string DefaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (std::filesystem::path(xdg) / "tumblewick").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (std::filesystem::path(home) / ".local" / "share" / "tumblewick").string();
    return (std::filesystem::current_path() / "tumblewick-data").string();
}

struct Application::State {
    std::unique_ptr<engine::content::ContentDatabase> Content;
    std::unique_ptr<engine::Player> Player;
    std::unique_ptr<engine::Addressables> Assets; // before the player goes
    std::int64_t PhysicsSteps = 0;
    std::shared_ptr<Input::KeyboardInputService> Keyboard;
    std::shared_ptr<ScriptedRun> Script;
    std::shared_ptr<ScriptedUi> Ui; // --ui, --frames or --script: also the end at a popup
    // What a script waits on before its start.
    std::weak_ptr<Hearthkit::Bootstrap::BootstrapService> Bootstrap;
    std::weak_ptr<Level::LevelService> Level;
    std::unique_ptr<OutputFile> TraceFile;
    std::unique_ptr<RunTrace> Trace;
};

namespace {

std::shared_ptr<Input::ScriptedInputSettings> ReadScript(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("script file '" + file + "' cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    auto json = engine::content::JsonReader::Parse(text.str(), file);
    return std::make_shared<Input::ScriptedInputSettings>(engine::content::JsonReader::Read<Input::ScriptedInputSettings>(json, file));
}

} // namespace

namespace {
// Blocks put aside for the objects a run makes and drops (tweens, coroutine frames, callbacks,
// pooled events), so that the first run after the boot does not go to the heap either: 32 of each
// size up to 640 bytes (a value tween takes about 550), 8 of the larger ones; about 0.6 MB in all.
void ReserveRecycledBlocks() {
    for (std::size_t bytes = engine::Recycler::Granule; bytes <= engine::Recycler::MaxBytes; bytes += engine::Recycler::Granule)
        engine::Recycler::Reserve(bytes, bytes <= 640 ? 32 : 8);
}
} // namespace

Application::Application(const Options& options) : _state(std::make_unique<State>()) {
    const bool scripted = !options.Script.empty() || !options.Ui.empty();
    _seed = options.Seed ? *options.Seed : scripted ? ScriptedRunSeed : engine::RandomSeed::FromClock();
    const int seed = _seed;
    engine::RandomSeed::Use(seed);
    engine::Log::Info(fmt::format("Random seed {0} (--seed {0} replays this run)", seed));
    if (!std::filesystem::is_directory(options.ContentDir))
        throw std::runtime_error("content folder '" + options.ContentDir + "' not found");
    _saveDir = options.SaveDir.empty() ? DefaultSaveDir() : options.SaveDir;
    std::filesystem::create_directories(_saveDir);
    engine::storage::SaveFiles::SetDirectory(_saveDir);
    engine::prefs::PlayerPrefs::SetStore(std::make_shared<engine::prefs::PreferenceStore>(_saveDir));

    _state->Content = std::make_unique<engine::content::ContentDatabase>(std::filesystem::path(options.ContentDir));
    engine::Resources::SetRoot(engine::content::ContentIndex::ResourcesRoot(options.ContentDir));
    auto build = _state->Content->Load<BuildSettings>("BuildSettings");
    if (_state->Content->Index().Contains(kLanguagesKey))
        engine::localization::LocalizationManager::Global().SetSource(
            _state->Content->Load<engine::localization::LanguageSource>(kLanguagesKey));

    engine::PlayerSettings settings;
    // Window or not, each frame is one fixed step of simulated time: a run plays the same either way.
    settings.Headless = true;
    settings.FixedDeltaTime = build->FixedDeltaTime;
    _state->Player = std::make_unique<engine::Player>(settings);
    ReserveRecycledBlocks();
    // The first fixed-step hook: the count is up to date before the containers tick.
    _state->Player->AddHook(engine::PlayerPhase::FixedTick, [state = _state.get()] { ++state->PhysicsSteps; });
    auto& scenes = _state->Player->Scenes();
    scenes.SetBuildList(build->Scenes);
    engine::SceneTemplate::Install(scenes, *_state->Content);
    _state->Assets = std::make_unique<engine::Addressables>(*_state->Content, *_state->Player);

    // The application-wide container exists before the first scene's components wake.
    // The trace and the scripted run observe the bus before the container's own objects listen: a
    // traced event is written at its dispatch, before any listener that awaits something.
    engine::di::ProjectContext::Build(*_state->Player, *_state->Content, engine::di::ProjectContext::DefaultKey,
                                      [&](const std::shared_ptr<engine::di::Container>& installed) { Observe(options, installed); });
    auto container = engine::di::ProjectContext::Find(*_state->Player)->GetContainer();
    // Only the run options need the bus: a content without one still boots.
    auto bus = [&container] { return container->Resolve<Hearthkit::EventBus::IEventBus>(); };
    if (options.LogLevel) {
        // In place of the authored level, installed as a container start would.
        auto settings = std::make_shared<Hearthkit::Logger::LoggerSettings>();
        settings->LogLevel = *options.LogLevel;
        Hearthkit::Logger::HKLogger::SetSettings(settings, container->TryResolve<Hearthkit::EventBus::IEventBus>());
    }

    if (options.Level) {
        auto users = std::dynamic_pointer_cast<Player::UserService>(container->TryResolve<Player::IUserService>());
        if (!users) throw std::runtime_error("--level needs the game's user service");
        // The last level repeats past the end; the run says which one it plays.
        int level = *options.Level;
        const auto world = container->TryResolve<Level::Data::WorldData>();
        const int levels = world && world->Levels() ? world->Levels()->Count() : 0;
        if (levels > 0 && level > levels) {
            engine::Log::Warning(fmt::format("--level {0} is past the last level, {1}: playing level {1}", level, levels));
            level = levels;
        }
        // In memory: the stored level stays as it is until a won level saves the next one.
        users->OverrideCurrentLevel(level);
        _levelPlayed = level;
    }
    if (options.Keyboard) {
        _state->Keyboard = std::make_shared<Input::KeyboardInputService>(bus());
        _state->Keyboard->Initialize();
    }
    if (!options.Ui.empty() || options.Frames || !options.Script.empty()) {
        // Before the first frame: the actions count from it, and no view opens unseen.
        ScriptedUiSettings actions;
        if (!options.Ui.empty()) actions = ScriptedUi::ReadFile(options.Ui);
        _state->Ui = std::make_shared<ScriptedUi>(
            *_state->Player, std::dynamic_pointer_cast<Hearthkit::Ui::UiService>(container->TryResolve<Hearthkit::Ui::IUiService>()),
            container->TryResolve<Hearthkit::Ui::Definitions::UiDefinitionProvider>(),
            engine::di::ProjectContext::Find(*_state->Player)->SceneContexts(), std::move(actions), options.Ui);
        _state->Ui->Attach();
    }
    scenes.LoadScene(0, engine::LoadSceneMode::Single);
}

void Application::Observe(const Options& options, const std::shared_ptr<engine::di::Container>& container) {
    auto bus = [&container] { return container->Resolve<Hearthkit::EventBus::IEventBus>(); };
    const int seed = _seed;
    auto steps = [state = _state.get()] { return state->PhysicsSteps; };
    if (!options.Trace.empty()) {
        _state->TraceFile = std::make_unique<OutputFile>("trace", options.Trace);
        engine::content::WriteContext writeContext(_state->Content.get());
        _state->Trace = std::make_unique<RunTrace>(bus(), _state->TraceFile->Stream(), steps, writeContext);
        // Written before the first event (or at the end): by then the boot has loaded the user data.
        _state->Trace->WriteHeaderFirst(seed, [weakContainer = std::weak_ptr<engine::di::Container>(container)] {
            auto container = weakContainer.lock();
            auto users = container ? container->TryResolve<Player::IUserService>() : nullptr;
            return users ? users->GetCurrentLevel() : 1;
        }, options.ContentDir);
    }
    if (!options.Script.empty()) {
        // The game scene's context installs the scripted input from this asset when it loads.
        auto installer = _state->Content->Load<Input::ScriptedInputInstaller>("ScriptedInputInstaller");
        installer->UseScriptedInput = true;
        installer->Settings = ReadScript(options.Script);
        // Looked up when asked, not here: the bootstrap is made when the boot scene is injected.
        auto start = [state = _state.get(), weakContainer = std::weak_ptr<engine::di::Container>(container)] {
            ScriptedRun::StartState start;
            auto container = weakContainer.lock();
            if (!container) return start;
            if (state->Bootstrap.expired())
                state->Bootstrap = std::dynamic_pointer_cast<Hearthkit::Bootstrap::BootstrapService>(
                    container->TryResolve<Hearthkit::Bootstrap::IBootstrapService>());
            if (state->Level.expired())
                state->Level = std::dynamic_pointer_cast<Level::LevelService>(container->TryResolve<Level::ILevelService>());
            if (auto bootstrap = state->Bootstrap.lock()) start.BootFailure = bootstrap->RunFailure();
            if (auto level = state->Level.lock()) {
                start.LevelBuilding = level->GetBuildState() == Level::LevelService::BuildState::Building;
                start.LevelFailure = level->BuildFailure();
            }
            return start;
        };
        // The pointer actions are made once the container has started; asked only from the first frame on.
        ScriptedRun::Screen screen;
        screen.PressPlay = [state = _state.get()] {
            return state->Ui ? state->Ui->TryPress(PlayButton.View, PlayButton.Widget) : std::string("there is no UI");
        };
        screen.Open = [state = _state.get()](const std::string& viewClass) { return state->Ui && state->Ui->PopupOpen(viewClass); };
        screen.NothingLeftToPress = [state = _state.get()] { return !state->Ui || state->Ui->ActionsExhausted(); };
        _state->Script = engine::MakeShared<ScriptedRun>(*_state->Player, bus(), steps, std::move(start), std::move(screen));
        _state->Script->Attach();
    }
}

std::int64_t Application::PhysicsSteps() const { return _state->PhysicsSteps; }

std::string Application::ScriptOutcome() const {
    if (!_state->Script) return "";
    if (const std::string popup = EndedAtPopup(); !popup.empty()) return "waiting at " + popup + " with nothing left to press";
    return ScriptedRun::Describe(_state->Script->GetOutcome());
}

bool Application::EndIfWaitingAtPopup() {
    if (!_state->Ui) return false;
    // The scripted run says when its end-of-run popups end it (the level-won popup only once the
    // outro has finished).
    if (_state->Script && _state->Ui->ActionsExhausted()) {
        const std::string popup = _state->Ui->PopupOpen();
        if (popup == ScriptedRun::RevivePopup || popup == ScriptedRun::LevelWonPopup) return false;
    }
    return _state->Ui->EndIfWaitingAtPopup(_state->PhysicsSteps);
}

std::string Application::EndedAtPopup() const { return _state->Ui ? _state->Ui->EndedAt() : std::string(); }

bool Application::EndTrace() {
    _state->Trace.reset();
    const bool written = !_state->TraceFile || _state->TraceFile->Close();
    _state->TraceFile.reset();
    return written;
}

bool Application::ScriptFailed() const { return _state->Script && ScriptedRun::IsFailure(_state->Script->GetOutcome()); }

Application::~Application() {
    if (_state->Script) _state->Script->Detach();
    if (_state->Ui) _state->Ui->Detach();
    if (_state->Keyboard) _state->Keyboard->Dispose();
    EndTrace(); // the run's trace ends before the teardown's events
    if (_state->Player) _state->Player->Shutdown();
    _state->Assets.reset();
    _state->Player.reset();
    engine::prefs::PlayerPrefs::SetStore(nullptr); // back to memory: the save folder is this run's
}

engine::Player& Application::GetPlayer() { return *_state->Player; }

int Run(const std::vector<std::string>& args) {
    Options options;
    try {
        options = ParseOptions(args);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "tumblewick: %s\n%s", engine::EscapeControlCharacters(e.what()).c_str(), kHelp);
        return ExitUsage;
    }
    if (options.Help) {
        std::fputs(kHelp, stdout);
        return ExitOk;
    }
    if (options.Version) {
        fmt::print("tumblewick {}\n", TW_VERSION);
        return ExitOk;
    }

    // Info and above unless asked otherwise; put back for the caller (tests run in one process).
    struct ConsoleLevel {
        engine::LogSeverity Before = engine::Log::ConsoleLevel();
        ~ConsoleLevel() { engine::Log::SetConsoleLevel(Before); }
    } consoleLevel;
    engine::Log::SetConsoleLevel(ConsoleSeverity(options.LogLevel.value_or(Hearthkit::Logger::LogLevel::Info)));

    try {
        bool outputsWritten = true;
        LoggedFailures failures; // from the boot on: a broken scene fails while the boot runs
        InterruptHandler interrupt;
        bool scriptFailed = false;
        {
            // The back end is loaded only for a window on a named display (or a screenshot, below).
            const WindowBackEnd* window = nullptr;
            std::string noWindow;
            bool windowWanted = false;
            if (options.Headless)
                noWindow = "--headless";
            else if (WindowBackEndBuilt(noWindow) && DisplayInEnvironment(noWindow) != NamedDisplay::None &&
                     (window = LoadWindowBackEnd(noWindow)))
                windowWanted = window->HasDisplay(noWindow);
            // A window comes with a keyboard: the game binds its keyboard input for it.
            if (windowWanted) options.Keyboard = true;
            Application app(options);
            auto& player = app.GetPlayer();
            EncodedFrame shot;
            const bool windowed = windowWanted && window->Run(app, options, interrupt, noWindow, shot);
            if (!windowed) {
                engine::Log::Info("tumblewick: running headless (" + noWindow + ")");
                RunHeadless(app, options, interrupt);
            }
            if (!options.Script.empty()) engine::Log::Info("tumblewick: scripted run: " + app.ScriptOutcome());
            scriptFailed = app.ScriptFailed();
            outputsWritten = app.EndTrace();
            if (!options.Screenshot.empty()) {
                if (!windowed) {
                    std::string failure;
                    if (!window) window = LoadWindowBackEnd(failure);
                    shot = window ? window->Screenshot(player, 1280, 720) : EncodedFrame{{}, failure};
                }
                outputsWritten = WriteScreenshot(options.Screenshot, shot) && outputsWritten;
            }
            engine::Log::Info("tumblewick: shutting down");
        }
        // A content without the logger's settings never had them: what it logged comes out now.
        Hearthkit::Logger::HKLogger::WriteHeldLines();
        if (!outputsWritten) {
            std::fprintf(stderr, "tumblewick: an output file could not be written (see the error above)\n");
            return ExitStartFailed;
        }
        if ((options.Frames || !options.Script.empty()) && failures.Count() > 0) {
            std::fprintf(stderr, "tumblewick: %zu error(s) or exception(s) logged during the run\n", failures.Count());
            return ExitRunFailed;
        }
        if (scriptFailed) return ExitRunFailed;
    } catch (const std::exception& e) {
        // The boot failed before the logger's settings: what was logged until then comes first.
        Hearthkit::Logger::HKLogger::WriteHeldLines();
        // The message may quote content (file names, keys): escaped like the log's.
        std::fprintf(stderr, "tumblewick: %s\n", engine::EscapeControlCharacters(e.what()).c_str());
        return ExitStartFailed;
    }
    return ExitOk;
}

int Main(int argc, char** argv) { return Run(std::vector<std::string>(argv + 1, argv + argc)); }

} // namespace Tumblewick::App
