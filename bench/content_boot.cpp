// Booting a content folder of 1,300 files (the built-in content and generated templates and
// settings nothing reads at boot): a whole process started headless, and the same boot in process
// with its heap allocations; the built-in content alone beside them.
#include "tests/support/ConsentAnswers.h"
#include "bench/support/AllocationCounter.h"
#include "app/Application.h"
#include "engine/core/Player.h"
#include "engine/log/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

// The environment of this process, handed unchanged to the spawned executable.
extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 1300;

// The process id keeps benchmark processes running at the same time out of each other's folders;
// within one process the path stays the same.
fs::path Temp() { return fs::temp_directory_path() / ("tumblewick-content-boot-" + std::to_string(::getpid())); }

// The built-in content plus generated files up to kFiles in all.
fs::path GeneratedContent() {
    // Built on the first call and shared by both generated-content benchmarks, so they boot
    // identical files.
    static const fs::path root = [] {
        const fs::path content = Temp() / "content";
        // An earlier process with the same id may have left a folder behind, and fs::copy reports
        // an error for files that already exist.
        fs::remove_all(content);
        fs::create_directories(Temp());
        fs::copy(fs::path(TW_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
        int files = 0;
        // Only .json files count towards kFiles; other files are copied but not counted.
        for (const auto& entry : fs::recursive_directory_iterator(content))
            if (entry.path().extension() == ".json") ++files;
        // With 300 built-in files, i runs from 0 to 999 and fills Group0 to Group9 with 100 files
        // each. With kFiles or more already there, nothing is generated.
        for (int i = 0; files < kFiles; ++i, ++files) {
            const fs::path folder = content / "Generated" / ("Group" + std::to_string(i / 100));
            fs::create_directories(folder);
            std::ofstream out(folder / ("Item" + std::to_string(i) + ".json"));
            // Even numbers become object templates and odd ones build settings: i = 7 writes
            // Group0/Item7.json, which names Scene7.
            if (i % 2 == 0)
                out << R"({ "$type": "ObjectTemplate", "Name": "Tile)" << i << R"(",
  "Transform": { "Position": [)" << i << R"(, 0, 0], "Scale": [1, 1, 1] },
  "Components": [ { "$type": "TweenAnimation", "Duration": 0.25, "Delay": 0, "StartScale": 1, "EndScale": 1.2 } ],
  "Children": [ { "Name": "Body" }, { "Name": "Shadow", "Active": false } ] })";
            else
                out << R"({ "$type": "BuildSettings", "Scenes": ["Scene)" << i << R"("], "FixedDeltaTime": 0.02 })";
        }
        return content;
    }();
    return root;
}

Tumblewick::App::Options Options(const fs::path& content) {
    Tumblewick::App::Options options;
    options.ContentDir = content.string();
    options.SaveDir = (Temp() / "saves").string();
    tests::AnswerConsent(options.SaveDir); // the first start's questions answered
    return options;
}

// Time covers the whole loop body, including the destruction of the application, but the
// allocation count stops before that destruction. The content path is worked out by the caller, so
// generating the files is not timed.
void BootInProcess(benchmark::State& state, const fs::path& content) {
    const auto options = Options(content);
    long allocations = 0;
    for (auto _ : state) {
        engine::LogCapture quiet;
        const long before = bench::Allocations();
        Tumblewick::App::Application app(options);
        auto& player = app.GetPlayer();
        // The captured log line ends the boot; the limit of 200 frames stops one that never logs
        // it.
        for (int frame = 0; frame < 200 && !quiet.Contains("Bootstrapper took"); ++frame) player.RunFrame();
        allocations += bench::Allocations() - before;
        if (!player.Scenes().GetSceneByName("GameScene")) state.SkipWithError("the boot did not reach the game scene");
    }
    state.counters["allocations_per_boot"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_BootGeneratedContentInProcess(benchmark::State& state) { BootInProcess(state, GeneratedContent()); }
BENCHMARK(BM_BootGeneratedContentInProcess)->Unit(benchmark::kMillisecond);

void BM_BootBuiltInContentInProcess(benchmark::State& state) { BootInProcess(state, fs::path(TW_SOURCE_DIR) / "content"); }
BENCHMARK(BM_BootBuiltInContentInProcess)->Unit(benchmark::kMillisecond);

// The executable, started, booted through 40 headless frames (past the 30 of the logo) and ended.
void BootProcess(benchmark::State& state, const fs::path& content) {
    // These strings must outlive the loop, because argv holds pointers into them.
    const std::string dir = content.string();
    const std::string saves = (Temp() / "saves").string();
    tests::AnswerConsent(saves);
    for (auto _ : state) {
        const char* argv[] = {TW_TUMBLEWICK, "--headless", "--frames", "40", "--content", dir.c_str(), "--save-dir", saves.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output and error are discarded so that they do not mix with the
        // benchmark report.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        // posix_spawn returns an error number instead of setting errno, and 0 means the child was
        // started. The cast only fits its parameter type.
        const int spawned = posix_spawn(&pid, TW_TUMBLEWICK, &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        // The order matters: the child is waited for only if it was started, and its exit code is
        // read only if it exited normally. Death by a signal therefore counts as a failure.
        if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the process did not boot cleanly");
            break;
        }
    }
}

// The boot happens in a child process, so the wall time is the figure that shows it.
void BM_BootGeneratedContentProcess(benchmark::State& state) { BootProcess(state, GeneratedContent()); }
BENCHMARK(BM_BootGeneratedContentProcess)->Unit(benchmark::kMillisecond);

void BM_BootBuiltInContentProcess(benchmark::State& state) { BootProcess(state, fs::path(TW_SOURCE_DIR) / "content"); }
BENCHMARK(BM_BootBuiltInContentProcess)->Unit(benchmark::kMillisecond);

} // namespace

// Written out in place of BENCHMARK_MAIN so that the temporary folder, generated content and saves
// included, can be removed after the last benchmark. Unknown arguments end the program before any
// benchmark creates that folder.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(Temp());
    return 0;
}
