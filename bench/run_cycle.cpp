// The whole loop of play, again and again in one process, headless, as a player who wins level 1
// over and over would play it: the menu, the play button pressed, the Intro, the run
// (Level1ToTheOutro's scripted input), the outro and the level-won popup, its Claim, and the
// reload of the game scene back to the menu. The presses are a generated --ui file, made through
// the canvas as a finger would; the run without a person ends back at the menu after the last one.
// The level won is played again each cycle (the player's level is put back to 1 in memory when it
// rises), so every cycle plays the same run.
//
// One benchmark iteration is one cycle, measured from the menu of one reload to the menu of the
// next. Counters:
//   allocations_per_cycle  heap allocations of a cycle
//   frames_per_cycle       frames (one physics step each while the game runs)
// Printed after the run, at every tenth of the cycles: the live heap (bytes the allocator has
// handed out and not taken back), the loaded scenes, the views loaded on the UI layers, the game
// objects of every loaded scene and the bus's registrations (live, and expired ones not yet
// dropped). Flat is the target: no growth from the first sample to the last but the heap's noise.
//   run_cycle [--benchmark_...] [cycles]    (200 cycles by default, after 5 warm-up ones)
#include "tests/support/ConsentAnswers.h"
#include "bench/support/AllocationCounter.h"
#include "app/Application.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/Log.h"
#include "engine/ui/PointerDriver.h"
#include "framework/core/EventBus/EventBus.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/ui/View/UiView.h"
#include "game/runner/Gameplay/Events/FinishGameEvent.h"
#include "game/runner/Level/Events/LevelServiceInitializedEvent.h"
#include "game/screens/Player/UserService.h"
#include "game/services/User/Events/IncreasedLevelEvent.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Tumblewick;

constexpr int WarmUpCycles = 5;
constexpr int MeasuredCycles = 200;

// Counts the menus reached (a level built) and the levels won, and plays level 1 again after each.
class CycleProbe : public Hearthkit::EventBus::IEventListener<Level::Events::LevelServiceInitializedEvent>,
                   public Hearthkit::EventBus::IEventListener<Gameplay::Events::FinishGameEvent>,
                   public Hearthkit::EventBus::IEventListener<User::Events::IncreasedLevelEvent> {
public:
    explicit CycleProbe(std::shared_ptr<Player::UserService> users) : _users(std::move(users)) {}
    int Menus = 0, Finishes = 0;
    engine::Task<> OnEvent(Level::Events::LevelServiceInitializedEvent) override {
        ++Menus;
        return engine::Task<>::Completed();
    }
    engine::Task<> OnEvent(Gameplay::Events::FinishGameEvent) override {
        ++Finishes;
        return engine::Task<>::Completed();
    }
    engine::Task<> OnEvent(User::Events::IncreasedLevelEvent) override {
        _users->OverrideCurrentLevel(1);
        return engine::Task<>::Completed();
    }

private:
    std::shared_ptr<Player::UserService> _users;
};

// The --ui file of `cycles` cycles: the scripted run presses play for the first; each claim is
// followed by the next cycle's press on the play button of the menu that the reload opens.
std::string CycleUiFile(int cycles) {
    const std::string claim = R"({"AfterOpened": "LevelWonPopupView", "Frames": 5, "Press": {"View": "LevelWonPopupView", "Widget": "Claim"}})";
    const std::string play = std::string(R"({"AfterOpened": "GameUiView", "Frames": 10, "Press": {"View": ")") + App::PlayButton.View +
                             R"(", "Widget": ")" + App::PlayButton.Widget + R"("}})";
    std::ostringstream text;
    text << "{\"UiActions\": [\n  " << claim;
    for (int cycle = 2; cycle <= cycles; ++cycle) text << ",\n  " << play << ",\n  " << claim;
    text << "\n]}\n";
    const auto file = std::filesystem::temp_directory_path() / ("tumblewick-bench-cycle-" + std::to_string(getpid()) + ".json");
    std::ofstream(file, std::ios::binary) << text.str();
    return file.string();
}

struct Sample {
    int Cycle = 0;
    double Milliseconds = 0; // of that cycle
    long Allocations = 0;    // of that cycle
    std::size_t LiveHeap = 0;
    int Scenes = 0;
    std::size_t Views = 0;
    std::size_t Objects = 0;
    Hearthkit::EventBus::ListenerCounts Listeners;
};

struct World {
    std::size_t Views = 0, Objects = 0;
};
World Count(engine::Player& player) {
    World world;
    for (const auto& root : engine::ui::PointerDriver(player).Roots()) {
        world.Views += root->GetComponentsInChildren<Hearthkit::Ui::View::UiView>(true).size();
        world.Objects += root->GetComponentsInChildren<engine::Transform>(true).size();
    }
    return world;
}

void BM_RunCycle(benchmark::State& state) {
    engine::LogCapture log;
    const std::string content = std::string(TW_SOURCE_DIR) + "/content";
    App::Options options;
    options.ContentDir = content;
    options.SaveDir = (std::filesystem::temp_directory_path() / ("tumblewick-bench-cycle-save-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(options.SaveDir);
    tests::AnswerConsent(options.SaveDir);
    options.Script = content + "/Scripts/Level1ToTheOutro.json";
    options.Level = 1;
    const long cycles = static_cast<long>(state.max_iterations);
    options.Ui = CycleUiFile(WarmUpCycles + static_cast<int>(cycles));

    auto app = std::make_unique<App::Application>(options);
    auto& player = app->GetPlayer();
    auto container = engine::di::ProjectContext::Find(player)->GetContainer();
    auto bus = std::dynamic_pointer_cast<Hearthkit::EventBus::EventBus>(container->Resolve<Hearthkit::EventBus::IEventBus>());
    auto probe = std::make_shared<CycleProbe>(std::dynamic_pointer_cast<Player::UserService>(container->Resolve<Player::IUserService>()));
    bus->AddListener<Level::Events::LevelServiceInitializedEvent>(probe);
    bus->AddListener<Gameplay::Events::FinishGameEvent>(probe);
    bus->AddListener<User::Events::IncreasedLevelEvent>(probe);
    // As a release build logs: from Info up (the content logs at Verbose for development).
    auto settings = std::make_shared<Hearthkit::Logger::LoggerSettings>();
    settings->LogLevel = Hearthkit::Logger::LogLevel::Info;
    Hearthkit::Logger::HKLogger::SetSettings(settings, bus);

    std::size_t warnings = 0, errors = 0;
    std::string firstProblem;
    const auto takeLog = [&] {
        for (const auto& message : log.Messages()) {
            const bool error = message.Type == engine::LogType::Error || message.Type == engine::LogType::Exception;
            if (!error && message.Type != engine::LogType::Warning) continue;
            ++(error ? errors : warnings);
            if (firstProblem.empty()) firstProblem = message.Condition;
        }
        log.Clear(); // what it holds would grow the heap
    };
    // Frames until the next menu: one cycle. False when the run ended or stalled first.
    long frames = 0;
    const auto playCycle = [&] {
        const int menus = probe->Menus, finishes = probe->Finishes;
        for (int i = 0; i < 20000 && !player.QuitRequested(); ++i) {
            player.RunFrame();
            ++frames;
            if (probe->Menus > menus) return probe->Finishes >= finishes + 2;
        }
        return false;
    };
    // The first menu, then the warm-up cycles: the pools and the recycled blocks filled.
    for (int i = 0; i < 20000 && probe->Menus == 0; ++i) player.RunFrame();
    bool played = probe->Menus == 1;
    for (int cycle = 0; played && cycle < WarmUpCycles; ++cycle) played = playCycle();
    takeLog();
    if (!played) {
        state.SkipWithError(("a warm-up cycle did not come back to the menu: " + app->ScriptOutcome() + " " + firstProblem).c_str());
        for (auto _ : state) {
        }
        return;
    }

    std::vector<Sample> samples;
    const auto sample = [&](int cycle, double milliseconds, long allocations) {
        const World world = Count(player);
        samples.push_back({cycle, milliseconds, allocations, mallinfo2().uordblks, player.Scenes().SceneCount(), world.Views, world.Objects,
                           bus->CountListeners()});
    };
    sample(0, 0, 0);
    long allocations = 0;
    frames = 0;
    int cycle = 0;
    for (auto _ : state) {
        const long before = bench::Allocations();
        const auto start = std::chrono::steady_clock::now();
        played = playCycle();
        const double milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const long made = bench::Allocations() - before;
        allocations += made;
        ++cycle;
        state.PauseTiming();
        takeLog();
        if (!played) {
            state.SkipWithError(("cycle " + std::to_string(cycle) + " did not come back to the menu: " + app->ScriptOutcome()).c_str());
            state.ResumeTiming();
            break;
        }
        if (cycle % (cycles >= 10 ? cycles / 10 : 1) == 0) sample(cycle, milliseconds, made);
        state.ResumeTiming();
    }
    state.counters["allocations_per_cycle"] = cycle ? static_cast<double>(allocations) / cycle : 0;
    state.counters["frames_per_cycle"] = cycle ? static_cast<double>(frames) / cycle : 0;
    state.counters["warnings"] = static_cast<double>(warnings);
    state.counters["errors"] = static_cast<double>(errors);

    // The last cycle's claim leaves nothing to press: the run ends back at the menu.
    for (int i = 0; i < 100 && !player.QuitRequested(); ++i) player.RunFrame();
    takeLog();
    std::printf("\nrun cycle: %d cycles after %d warm-up ones; the run ended: %s\n", cycle, WarmUpCycles, app->ScriptOutcome().c_str());
    if (!firstProblem.empty()) std::printf("run cycle: %zu warning(s), %zu error(s); the first: %s\n", warnings, errors, firstProblem.c_str());
    std::printf("%6s %10s %12s %14s %7s %6s %8s %15s\n", "cycle", "ms", "allocations", "live heap", "scenes", "views", "objects",
                "listeners");
    for (const Sample& s : samples)
        std::printf("%6d %10.2f %12ld %14zu %7d %6zu %8zu %9zu+%zu exp\n", s.Cycle, s.Milliseconds, s.Allocations, s.LiveHeap, s.Scenes,
                    s.Views, s.Objects, s.Listeners.Live, s.Listeners.Expired);
    if (samples.size() > 1) {
        const Sample& first = samples.front();
        const Sample& last = samples.back();
        std::printf("run cycle: live heap at cycle %d against cycle %d: %.4f; scenes, views, objects and live listeners %s\n", last.Cycle,
                    first.Cycle, static_cast<double>(last.LiveHeap) / static_cast<double>(first.LiveHeap),
                    first.Scenes == last.Scenes && first.Views == last.Views && first.Objects == last.Objects &&
                            first.Listeners.Live == last.Listeners.Live
                        ? "the same"
                        : "CHANGED");
    }
    app.reset();
    std::filesystem::remove(options.Ui);
    std::filesystem::remove_all(options.SaveDir);
}
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    int cycles = MeasuredCycles;
    if (argc > 1) cycles = std::atoi(argv[1]);
    if (argc > 2 || cycles < 1) {
        std::fprintf(stderr, "usage: run_cycle [--benchmark_...] [cycles]\n");
        return 1;
    }
    benchmark::RegisterBenchmark("BM_RunCycle", BM_RunCycle)->Unit(benchmark::kMillisecond)->Iterations(cycles);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
