// Each built-in scripted run from its start to the outro (or to the hero's death, for the runs that
// end in one) in the real application, headless: the
// hero, its state machines, tweens, game actions, rules and every event, one frame per physics
// step. Measures physics steps per second once the run is going (the boot and the level build are
// not timed) and heap allocations per step; steps in which a player input was sent are counted
// apart, since each input is a new event object.
//   steps_per_second         physics steps (frames) per second of the running part
//   allocations_per_step     every allocation of the running part, per step
//   allocations_without_input allocations in steps that sent no input (the target is 0)
//   steps_per_second_before_end  the same without the step that ends the run: that step saves the
//                            player (a file written and synced to disk), so on a busy disk it alone
//                            can take longer than all the others
//   end_step_ms              wall time of that ending step
//   allocations_at_end       allocations of the step that ends the run (the death or the outro's
//                            start, with its analytics and the scripted run's result line), counted apart
//   allocations_in_scene_changes allocations of steps that load or unload a scene (the boot's loading
//                            scene goes while the first run plays), counted apart
//
// The long-level runs play Level1ToTheOutro on a generated level 1 whose slots repeat three and ten
// times more (a content copy in a temporary folder): the track starts as level 1 does, so the
// first steps are the same run. They stop after as many steps as level 1's run takes, and the
// per-step cost of each (the thread's CPU time) is printed beside level 1's: the figure that must
// stay flat.
#include "tests/support/ConsentAnswers.h"
#include "bench/support/AllocationCounter.h"
#include "app/Application.h"
#include "engine/core/Player.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/Log.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/core/Logger/HKLogger.h"
#include "game/runner/Gameplay/Events/CharacterDeathEvent.h"
#include "game/runner/GameActions/Events/GameActionFinishGameEvent.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"
#include "game/runner/Input/Events/InputJumpEvent.h"
#include "game/runner/Input/Events/InputMovedEvent.h"
#include "game/runner/Input/Events/InputSlideEvent.h"

#include <benchmark/benchmark.h>

#include "engine/content/Json.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace Tumblewick;

// Notes the run's start, its end and the steps that carried an input. The run ends at the outro's
// first step, its GameActionFinishGameEvent: the probe listens after the container's own objects,
// so StartOutroEvent itself reaches it only once the whole outro, end cutscene and all, has played.
class RunProbe : public Hearthkit::EventBus::IEventListener<Gameplay::Events::StartGameEvent>,
                 public Hearthkit::EventBus::IEventListener<GameActions::GameActionFinishGameEvent>,
                 public Hearthkit::EventBus::IEventListener<Gameplay::Events::CharacterDeathEvent>,
                 public Hearthkit::EventBus::IEventListener<Input::Events::InputJumpEvent>,
                 public Hearthkit::EventBus::IEventListener<Input::Events::InputMovedEvent>,
                 public Hearthkit::EventBus::IEventListener<Input::Events::InputSlideEvent> {
public:
    bool Started = false, Ended = false, Input = false;
    engine::Task<> OnEvent(Gameplay::Events::StartGameEvent) override { return Set(Started); }
    engine::Task<> OnEvent(GameActions::GameActionFinishGameEvent) override { return Set(Ended); }
    engine::Task<> OnEvent(Gameplay::Events::CharacterDeathEvent) override { return Set(Ended); }
    engine::Task<> OnEvent(std::shared_ptr<Input::Events::InputJumpEvent>) override { return Set(Input); }
    engine::Task<> OnEvent(std::shared_ptr<Input::Events::InputMovedEvent>) override { return Set(Input); }
    engine::Task<> OnEvent(std::shared_ptr<Input::Events::InputSlideEvent>) override { return Set(Input); }

private:
    static engine::Task<> Set(bool& flag) {
        flag = true;
        return engine::Task<>::Completed();
    }
};

// A copy of the built-in content whose level 1 has its slots `repeats` times over.
std::string LongLevelContent(int repeats) {
    namespace fs = std::filesystem;
    // Per process, so that two benchmark programs running at once do not share the folder.
    const fs::path root =
        fs::temp_directory_path() / ("tumblewick-bench-long-level-" + std::to_string(repeats) + "-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::copy(fs::path(TW_SOURCE_DIR) / "content", root, fs::copy_options::recursive);
    const fs::path levelFile = root / "Levels" / "Level1.json";
    engine::content::Json level;
    {
        std::ifstream in(levelFile);
        level = engine::content::Json::parse(in);
    }
    const engine::content::Json slots = level["NodesPrerequisites"];
    for (int i = 1; i < repeats; ++i)
        for (const auto& slot : slots) level["NodesPrerequisites"].push_back(slot);
    level["ReachEndTotalDistance"] = level["ReachEndTotalDistance"].get<int>() * repeats;
    std::ofstream(levelFile) << level.dump(2);
    return root.string();
}

// The generated contents by repeat count; their folders go when the program ends.
std::map<int, std::string>& LongLevelContents() {
    static std::map<int, std::string> contents;
    return contents;
}

// A built-in script (content/Scripts) on its level, with the built-in content or another folder.
App::Options RunOptions(const char* script, int level, std::string contentDir = std::string(TW_SOURCE_DIR) + "/content") {
    App::Options options;
    options.ContentDir = std::move(contentDir);
    options.SaveDir = (std::filesystem::temp_directory_path() / "tumblewick-bench-run").string();
    options.Script = std::string(TW_SOURCE_DIR) + "/content/Scripts/" + script + ".json";
    options.Level = level;
    return options;
}

// The CPU time of this thread: on a machine shared with other work it tells the run's own cost
// better than the wall clock.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CPU seconds per step of the runs measured so far, by benchmark name; printed side by side at the end.
std::map<std::string, double>& SecondsPerStep() {
    static std::map<std::string, double> figures;
    return figures;
}
// The steps of the Level1ToTheOutro run (its outro included), once it has been measured.
long& Level1Steps() {
    static long steps = 0;
    return steps;
}

// maxSteps: the run stops there if it has not ended (0: at 5,000 steps); reaching it is no error.
void ScriptedRun(benchmark::State& state, const std::string& name, const App::Options& runOptions, long maxSteps) {
    engine::LogCapture quiet;
    long steps = 0, allocations = 0, allocationsWithoutInput = 0, stepsWithAllocation = 0, allocationsAtEnd = 0,
         allocationsInSceneChanges = 0;
    double seconds = 0, cpuSeconds = 0, endSeconds = 0;
    long endSteps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(runOptions.SaveDir); // each run from a fresh save,
        tests::AnswerConsent(runOptions.SaveDir);        // its first start's questions answered
        auto app = std::make_unique<App::Application>(runOptions);
        auto& player = app->GetPlayer();
        auto probe = std::make_shared<RunProbe>();
        {
            auto bus = engine::di::ProjectContext::Find(player)->GetContainer()->Resolve<Hearthkit::EventBus::IEventBus>();
            bus->AddListener<Gameplay::Events::StartGameEvent>(probe);
            bus->AddListener<GameActions::GameActionFinishGameEvent>(probe);
            bus->AddListener<Gameplay::Events::CharacterDeathEvent>(probe);
            bus->AddListener<Input::Events::InputJumpEvent>(probe);
            bus->AddListener<Input::Events::InputMovedEvent>(probe);
            bus->AddListener<Input::Events::InputSlideEvent>(probe);
            // The content logs at Verbose for development; a release build logs from Info up, and
            // the run is measured as it ships.
            auto settings = std::make_shared<Hearthkit::Logger::LoggerSettings>();
            settings->LogLevel = Hearthkit::Logger::LogLevel::Info;
            Hearthkit::Logger::HKLogger::SetSettings(settings, bus);
        }
        for (int i = 0; i < 1000 && !probe->Started; ++i) player.RunFrame();
        if (!probe->Started) {
            state.SkipWithError("the scripted run did not start");
            state.ResumeTiming();
            break;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadSeconds();
        long runSteps = 0;
        const long stepCap = maxSteps > 0 ? maxSteps : 5000;
        auto stepStart = start;
        while (!probe->Ended && runSteps < stepCap) {
            stepStart = std::chrono::steady_clock::now();
            probe->Input = false;
            const int scenes = player.Scenes().SceneCount();
            const long before = bench::Allocations();
            player.RunFrame();
            const long made = bench::Allocations() - before;
            const bool sceneChange = player.Scenes().SceneCount() != scenes;
            ++runSteps;
            allocations += made;
            if (probe->Ended) {
                allocationsAtEnd += made;
            } else if (sceneChange) {
                allocationsInSceneChanges += made;
            } else if (!probe->Input) {
                allocationsWithoutInput += made;
                if (made > 0) ++stepsWithAllocation;
            }
        }
        const auto end = std::chrono::steady_clock::now();
        seconds += std::chrono::duration<double>(end - start).count();
        if (probe->Ended) {
            endSeconds += std::chrono::duration<double>(end - stepStart).count();
            ++endSteps;
        }
        cpuSeconds += ThreadSeconds() - cpuStart;
        steps += runSteps;
        state.PauseTiming();
        if (!probe->Ended && maxSteps == 0) state.SkipWithError("the scripted run reached neither the outro nor a death");
        app.reset(); // the teardown is not part of the run
        state.ResumeTiming();
    }
    state.counters["steps_per_run"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
    state.counters["steps_per_second"] = seconds > 0 ? static_cast<double>(steps) / seconds : 0;
    const double beforeEnd = seconds - endSeconds;
    state.counters["steps_per_second_before_end"] = beforeEnd > 0 ? static_cast<double>(steps - endSteps) / beforeEnd : 0;
    state.counters["end_step_ms"] = endSteps ? endSeconds * 1e3 / static_cast<double>(endSteps) : 0;
    state.counters["steps_per_cpu_second"] = cpuSeconds > 0 ? static_cast<double>(steps) / cpuSeconds : 0;
    state.counters["allocations_per_step"] = steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0;
    state.counters["allocations_without_input"] = static_cast<double>(allocationsWithoutInput) / static_cast<double>(state.iterations());
    state.counters["allocations_at_end"] = static_cast<double>(allocationsAtEnd) / static_cast<double>(state.iterations());
    state.counters["allocations_in_scene_changes"] =
        static_cast<double>(allocationsInSceneChanges) / static_cast<double>(state.iterations());
    state.counters["steps_allocating_without_input"] = static_cast<double>(stepsWithAllocation) / static_cast<double>(state.iterations());
    if (steps > 0) SecondsPerStep()[name] = cpuSeconds / static_cast<double>(steps);
}

void BM_ScriptedRun(benchmark::State& state, const char* script, int level) {
    ScriptedRun(state, script, RunOptions(script, level), 0);
    if (std::string(script) == "Level1ToTheOutro" && state.iterations() > 0)
        Level1Steps() = static_cast<long>(state.counters["steps_per_run"]);
}

// Level1ToTheOutro on level 1 with its slots `repeats` times over, for as many steps as on level 1.
void BM_LongLevelRun(benchmark::State& state, int repeats) {
    if (Level1Steps() == 0) {
        state.SkipWithError("run Level1ToTheOutro first (its step count sets the length of this run)");
        for (auto _ : state) {
        }
        return;
    }
    auto& contents = LongLevelContents();
    if (!contents.count(repeats)) contents[repeats] = LongLevelContent(repeats);
    ScriptedRun(state, "Level1Times" + std::to_string(repeats), RunOptions("Level1ToTheOutro", 1, contents[repeats]), Level1Steps());
}
// Level 2's pipe spin sends a speed change every step.
BENCHMARK_CAPTURE(BM_ScriptedRun, Level1ToTheOutro, "Level1ToTheOutro", 1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ScriptedRun, Level1NoInput, "Level1NoInput", 1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_LongLevelRun, Level1TimesFour, 4)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_LongLevelRun, Level1TimesEleven, 11)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ScriptedRun, Level2PipeSpin, "Level2PipeSpin", 2)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ScriptedRun, Level2ThroughTheTraffic, "Level2ThroughTheTraffic", 2)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ScriptedRun, Level2IntoTheFerretsHole, "Level2IntoTheFerretsHole", 2)->Unit(benchmark::kMillisecond)->Iterations(5);

void PrintLongLevelRatios() {
    const auto& figures = SecondsPerStep();
    auto level1 = figures.find("Level1ToTheOutro");
    if (level1 == figures.end()) return;
    for (const char* name : {"Level1Times4", "Level1Times11"}) {
        auto found = figures.find(name);
        if (found == figures.end()) continue;
        std::printf("per-step CPU time over the first %ld steps, %s against level 1: %.3f (%.2f us against %.2f us)\n", Level1Steps(), name,
                    found->second / level1->second, found->second * 1e6, level1->second * 1e6);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintLongLevelRatios();
    std::error_code ignored;
    for (const auto& [repeats, folder] : LongLevelContents()) std::filesystem::remove_all(folder, ignored);
    return 0;
}
