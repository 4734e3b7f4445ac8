// The executable loads the window back end only when it needs it: what it maps shows in the dynamic
// loader's own record (LD_DEBUG=libs).
#include "tests/support/ConsentAnswers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One folder per test: ctest runs them in parallel processes.
fs::path TempDir() {
    static const fs::path dir = [] {
        auto path = fs::temp_directory_path() / "tumblewick-window-module-test" /
                    ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(path);
        fs::create_directories(path);
        return path;
    }();
    return dir;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the executable with `env` before it and `args` after; its exit status, and its stderr and the
// loader's record in `output`.
int RunExecutable(const std::string& executable, const std::string& env, const std::string& args, std::string& output) {
    const fs::path log = TempDir() / "run.txt";
    fs::remove_all(TempDir() / "save"); // each run from a fresh save
    tests::AnswerConsent(TempDir() / "save");
    const std::string source = TW_SOURCE_DIR;
    const std::string command = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + env + " ASAN_OPTIONS=detect_leaks=0 '" + executable +
                                "' --content '" + source + "/content' --save-dir '" + (TempDir() / "save").string() + "' " + args +
                                " >'" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    output = Read(log);
    return status;
}

bool MapsSdl(const std::string& record) { return record.find("libSDL2") != std::string::npos; }

} // namespace

TEST(WindowModule, VersionHeadlessAndScriptedRunsMapNoSdlAndAScreenshotLoadsIt) {
    const std::string script = std::string(TW_SOURCE_DIR) + "/content/Scripts/Level1ToTheOutro.json";
    struct Case {
        std::string Name, Env, Args;
    };
    for (const auto& c : std::vector<Case>{
             {"--version", "-u DISPLAY LD_DEBUG=libs", "--version"},
             {"headless, a display named", "DISPLAY=:99 LD_DEBUG=libs", "--headless --frames 3"},
             {"no display", "-u DISPLAY LD_DEBUG=libs", "--frames 3"},
             {"scripted, headless", "DISPLAY=:99 LD_DEBUG=libs", "--headless --script '" + script + "' --frames 20"},
         }) {
        SCOPED_TRACE(c.Name);
        std::string output;
        ASSERT_EQ(RunExecutable(TW_TUMBLEWICK_EXE, c.Env, c.Args, output), 0) << output;
        // The record is there (the check can see a library), and SDL is not in it.
        EXPECT_NE(output.find("calling init"), std::string::npos) << output.substr(0, 2000);
        EXPECT_FALSE(MapsSdl(output));
        EXPECT_EQ(output.find("tumblewick-window"), std::string::npos);
        EXPECT_EQ(output.find("tumblewick-audio"), std::string::npos);
    }

    // A headless screenshot needs the back end's drawing: then the module and SDL are loaded.
    std::string output;
    const fs::path shot = TempDir() / "headless-shot.png";
    ASSERT_EQ(RunExecutable(TW_TUMBLEWICK_EXE, "-u DISPLAY LD_DEBUG=libs", "--headless --frames 3 --screenshot '" + shot.string() + "'", output), 0)
        << output;
    EXPECT_NE(output.find("tumblewick-window"), std::string::npos);
    EXPECT_TRUE(MapsSdl(output));
    EXPECT_TRUE(fs::exists(shot));
    // Drawing needs no sound: the sound module loads only with a window.
    EXPECT_EQ(output.find("tumblewick-audio"), std::string::npos);
    EXPECT_EQ(output.find("libSDL2_mixer"), std::string::npos);
}

TEST(WindowModule, WithoutItsModuleTheExecutableRunsHeadlessAndSaysWhy) {
    const fs::path lone = TempDir() / "alone" / "tumblewick";
    fs::create_directories(lone.parent_path());
    fs::remove(lone);
    std::error_code linked;
    fs::create_hard_link(TW_TUMBLEWICK_EXE, lone, linked);  // the executable is large: a copy only across file systems
    if (linked) fs::copy_file(TW_TUMBLEWICK_EXE, lone);
    std::string output;
    ASSERT_EQ(RunExecutable(lone.string(), "DISPLAY=:99", "--frames 3", output), 0) << output;
    EXPECT_NE(output.find("running headless (the window back end " + (lone.parent_path() / "tumblewick-window.so").string() + " is missing)"),
              std::string::npos)
        << output;

    const fs::path shot = TempDir() / "alone-shot.png";
    EXPECT_NE(RunExecutable(lone.string(), "-u DISPLAY", "--frames 3 --screenshot '" + shot.string() + "'", output), 0);
    EXPECT_NE(output.find("cannot make the screenshot"), std::string::npos) << output;
    EXPECT_NE(output.find("is missing"), std::string::npos) << output;
}
