#include "app/Application.h"

#include "app/BuildSettings.h"
#include "engine/assets/Addressables.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/Resources.h"
#include "engine/core/Player.h"
#include "engine/core/SceneTemplate.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/Log.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace Tumblewick::App {
namespace {

constexpr const char* kHelp =
    "Usage: tumblewick [options]\n"
    "  --headless        run without a window (the default: no window back end is built yet)\n"
    "  --frames N        run N frames as fast as possible, then quit; without it the game runs\n"
    "                    in real time until it quits or is interrupted (Ctrl-C)\n"
    "  --content DIR     the authored content folder (default: content)\n"
    "  --save-dir DIR    where save files go (default: $XDG_DATA_HOME/tumblewick)\n"
    "  --version         print the version\n"
    "  --help            show this help\n";

std::atomic<bool> g_interrupted{false};
extern "C" void OnInterrupt(int) { g_interrupted.store(true); }

std::string NeedValue(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    return args[++i];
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
        } else if (arg == "--frames") {
            std::string value = NeedValue(args, i);
            std::size_t used = 0;
            long long frames = -1;
            try {
                frames = std::stoll(value, &used);
            } catch (const std::exception&) {
            }
            if (used != value.size() || frames < 0) throw std::invalid_argument("--frames needs a whole number of 0 or more, not '" + value + "'");
            options.Frames = frames;
        } else if (arg == "--content") {
            options.ContentDir = NeedValue(args, i);
        } else if (arg == "--save-dir") {
            options.SaveDir = NeedValue(args, i);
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
};

Application::Application(const Options& options) : _state(std::make_unique<State>()) {
    if (!std::filesystem::is_directory(options.ContentDir))
        throw std::runtime_error("content folder '" + options.ContentDir + "' not found");
    _saveDir = options.SaveDir.empty() ? DefaultSaveDir() : options.SaveDir;
    std::filesystem::create_directories(_saveDir);

    _state->Content = std::make_unique<engine::content::ContentDatabase>(std::filesystem::path(options.ContentDir));
    engine::Resources::SetRoot(engine::content::ContentIndex::ResourcesRoot(options.ContentDir));
    auto build = _state->Content->Load<BuildSettings>("BuildSettings");

    engine::PlayerSettings settings;
    settings.Headless = options.Headless;
    settings.FixedDeltaTime = build->FixedDeltaTime;
    _state->Player = std::make_unique<engine::Player>(settings);
    auto& scenes = _state->Player->Scenes();
    scenes.SetBuildList(build->Scenes);
    engine::SceneTemplate::Install(scenes, *_state->Content);
    _state->Assets = std::make_unique<engine::Addressables>(*_state->Content, *_state->Player);

    // The application-wide container exists before the first scene's components wake.
    engine::di::ProjectContext::Build(*_state->Player, *_state->Content);
    scenes.LoadScene(0, engine::LoadSceneMode::Single);
}

Application::~Application() {
    if (_state->Player) _state->Player->Shutdown();
    _state->Assets.reset();
    _state->Player.reset();
}

engine::Player& Application::GetPlayer() { return *_state->Player; }

int Run(const std::vector<std::string>& args) {
    Options options;
    try {
        options = ParseOptions(args);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "tumblewick: %s\n%s", e.what(), kHelp);
        return 2;
    }
    if (options.Help) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (options.Version) {
        fmt::print("tumblewick {}\n", TW_VERSION);
        return 0;
    }

    try {
        Application app(options);
        auto& player = app.GetPlayer();
        std::signal(SIGINT, OnInterrupt);
        std::signal(SIGTERM, OnInterrupt);
        if (options.Frames) {
            for (std::int64_t i = 0; i < *options.Frames && !player.QuitRequested() && !g_interrupted.load(); ++i) player.RunFrame();
        } else {
            // Headless in real time: one fixed step of simulated time per frame, paced by the wall clock.
            const auto step = std::chrono::duration<double>(player.Settings().FixedDeltaTime);
            auto next = std::chrono::steady_clock::now();
            while (!player.QuitRequested() && !g_interrupted.load()) {
                player.RunFrame();
                next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(step);
                std::this_thread::sleep_until(next);
            }
        }
        engine::Log::Info("tumblewick: shutting down");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tumblewick: %s\n", e.what());
        return 1;
    }
    return 0;
}

int Main(int argc, char** argv) { return Run(std::vector<std::string>(argv + 1, argv + argc)); }

} // namespace Tumblewick::App
