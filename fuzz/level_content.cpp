// Any bytes as one file of the built-in level data or runner object templates, then the world read
// through the content reader and a built-in level built from it, as the game scene builds it.
// The input's first line names the file it replaces (Levels/... or Templates/...; a line naming
// none of them picks one by its hash), the rest is the file's text. Reading answers the world or a
// ContentError that names a file and a JSON path; a world that reads builds its level or fails the
// build with an error, and never crashes, overflows or hangs.
#include "engine/content/ContentError.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/Tweens.h"
#include "tests/game/runner/support/RunnerFixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct ContentFile {
    std::string RelativePath;
    std::string Original;
};

fs::path g_root;
std::vector<ContentFile> g_files; // sorted by path

void Write(const fs::path& file, std::string_view text) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }

const ContentFile& Pick(std::string_view name) {
    for (const auto& file : g_files)
        if (file.RelativePath == name) return file;
    return g_files[std::hash<std::string_view>{}(name) % g_files.size()];
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    // A copy of the runner's content in a memory file system where there is one.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    g_root = base / ("tw-fuzz-content-" + std::to_string(::getpid()));
    fs::remove_all(g_root);
    const fs::path source = fs::path(TW_SOURCE_DIR) / "content";
    for (const char* folder : {"Levels", "Templates/Runner"}) {
        fs::create_directories(g_root / folder);
        fs::copy(source / folder, g_root / folder, fs::copy_options::recursive);
    }
    for (const auto& entry : fs::recursive_directory_iterator(g_root))
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            auto read = engine::storage::ReadFileWithin(entry.path(), engine::storage::MaxSaveDocumentBytes);
            if (read.Result != engine::storage::FileRead::Outcome::Read) __builtin_trap();
            g_files.push_back({fs::relative(entry.path(), g_root).generic_string(), std::move(read.Text)});
        }
    std::sort(g_files.begin(), g_files.end(), [](const auto& a, const auto& b) { return a.RelativePath < b.RelativePath; });
    if (g_files.empty()) __builtin_trap();
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(g_root, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view name = newline == std::string_view::npos ? std::string_view() : input.substr(0, newline);
    const std::string_view text = newline == std::string_view::npos ? input : input.substr(newline + 1);
    const ContentFile& file = Pick(name);
    Write(g_root / file.RelativePath, text);
    try {
        runnertest::RunnerWorld world(g_root);
        // One of the two levels (a build is most of an input's time), told by the input.
        world.user->Level = 1 + static_cast<int>(size % 2);
        try {
            world.Build();
        } catch (const std::exception&) {
            // a build that fails with its reason: the game logs it and does not start the run
        }
    } catch (const engine::content::ContentError& e) {
        if (e.File().empty() || e.JsonPath().empty() || e.JsonPath().front() != '$') __builtin_trap(); // names no file and path
    }
    Write(g_root / file.RelativePath, file.Original);
    engine::Tweens::KillAll();
    engine::TaskScheduler::ReportUnobserved();
    return 0;
}
