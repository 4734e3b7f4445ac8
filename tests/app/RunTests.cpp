/*
 * Checks what the application gives back to its caller: exit status, log lines, random draws,
 * parsed options and the wake-up by a signal. The exit-status test goes through Run with small
 * content folders written to the temp directory, while the seed test builds an Application itself
 * so that it can draw numbers while one is alive. Both make their LogCapture before the run, so
 * lines from the start are in it too.
 */
#include "tests/support/ConsentAnswers.h"
#include "app/Application.h"
#include "app/InterruptHandler.h"
#include "engine/core/Player.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/random/SystemRandom.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <thread>

using namespace Tumblewick::App;
namespace fs = std::filesystem;

namespace {

// A content folder of a build with one scene, written for the test.
std::string SceneContent(const std::string& name, const std::string& sceneJson) {
    // A folder left by an earlier run is deleted first, so only the three files below are in it;
    // the name keeps the cases apart.
    const fs::path root = fs::temp_directory_path() / ("tumblewick-run-test-" + name);
    fs::remove_all(root);
    const std::map<std::string, std::string> files = {
        {"BuildSettings.json", R"({"$type": "BuildSettings", "Scenes": ["OnlyScene"]})"},
        {"ProjectContext.json", R"({"$type": "ProjectContext"})"},
        {"Scenes/OnlyScene.json", sceneJson},
    };
    for (const auto& [file, text] : files) {
        // An ofstream makes no folders and fails silently, so Scenes/ has to exist before
        // OnlyScene.json is written.
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }
    return root.string();
}

std::string SaveDir() { return (fs::temp_directory_path() / "tumblewick-run-test-save").string(); }

} // namespace

TEST(AppRun, AFramesRunThatLoggedAnErrorExitsNonZeroAfterItsFrames) {
    struct Case {
        const char* Name;
        std::string Scene;
        int Status;
    };
    const Case cases[] = {
        {"fine", R"({"$type": "Scene", "Objects": [{"Name": "Empty"}]})", ExitOk},
        {"unknown-component", R"({"$type": "Scene", "Objects": [{"Name": "A", "Components": [{"$type": "NoSuchComponent"}]}]})", ExitRunFailed},
        {"bad-field", R"({"$type": "Scene", "Objects": [{"Name": "A", "Components": [{"$type": "TweenAnimation", "Duration": "slow"}]}]})",
         ExitRunFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::LogCapture log;
        EXPECT_EQ(Tumblewick::App::Run({"--content", SceneContent(c.Name, c.Scene), "--save-dir", SaveDir(), "--frames", "3"}), c.Status);
        // Ties the status to the log: the good scene logs no exception, while an unknown component
        // or a wrongly typed field logs at least one without stopping the frames.
        EXPECT_EQ(log.Count(engine::LogType::Exception) > 0, c.Status != ExitOk);
        EXPECT_TRUE(log.Contains(engine::LogType::Log, "tumblewick: shutting down")); // the frames ran to the end
    }
}

TEST(AppRun, TheLogNamesTheSeedAndTheSeedReplaysTheRun) {
    const std::string content = SceneContent("seed", R"({"$type": "Scene", "Objects": []})");
    auto boot = [&](std::optional<int> seed, std::string& logged) {
        engine::LogCapture log;
        Options options;
        options.ContentDir = content;
        options.SaveDir = SaveDir();
        tests::AnswerConsent(options.SaveDir);
        options.Seed = seed;
        Application app(options);
        app.GetPlayer().RunFrames(2);
        std::vector<int> draws;
        // Gets no seed here, yet its draws have to repeat along with those of engine::Random; it
        // is made after the Application.
        engine::SystemRandom unseeded;
        for (int i = 0; i < 5; ++i) {
            draws.push_back(engine::Random::Range(0, 1000000));
            draws.push_back(unseeded.Next());
        }
        std::smatch match;
        // The backreference lets a line match only if both places show the same number. The
        // capture is copied out because match points into line.
        for (const auto& line : log.Conditions(engine::LogType::Log))
            if (std::regex_match(line, match, std::regex(R"(Random seed (-?\d+) \(--seed \1 replays this run\))"))) logged = match[1];
        return draws;
    };
    std::string fromClock, given;
    const auto first = boot(std::nullopt, fromClock);
    // std::stoi below throws on an empty string, so a missing seed line has to end the test here.
    ASSERT_FALSE(fromClock.empty());
    EXPECT_EQ(boot(std::stoi(fromClock), given), first);
    EXPECT_EQ(given, fromClock);
    boot(-7, given);
    EXPECT_EQ(given, "-7");
}

TEST(AppRun, TheCommandLineRefusesEmptyFoldersAndBadSeeds) {
    EXPECT_EQ(ParseOptions({"--seed", "-2147483648"}).Seed, std::numeric_limits<int>::min());
    EXPECT_EQ(ParseOptions({"--seed", "42"}).Seed, 42);
    EXPECT_FALSE(ParseOptions({}).Seed.has_value());
    // An empty folder, a missing value, one past the largest int, trailing characters and an empty
    // number each have to throw.
    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--save-dir", ""}, {"--seed"}, {"--seed", "2147483648"}, {"--seed", "1.5"}, {"--seed", ""}})
        EXPECT_THROW(ParseOptions(bad), std::invalid_argument) << bad.back();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Tumblewick::App::Run({"--save-dir", "", "--frames", "1"}), ExitUsage);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--save-dir needs a folder"), std::string::npos);
}

// Without the wake the wait would last the whole 30 s step.
TEST(AppRun, AnInterruptWakesTheWaitForTheNextStep) {
    // Made before the signal is sent, because by default SIGINT would end the whole test process.
    InterruptHandler handler;
    EXPECT_FALSE(handler.Interrupted());
    EXPECT_FALSE(handler.WaitUntil(std::chrono::steady_clock::now())); // a deadline that passed: no wait
    const pthread_t waiter = pthread_self();
    // Aimed at this thread, the one that waits. The signal may land before or during the wait, and
    // either way the wait has to end early.
    std::thread sender([waiter] { pthread_kill(waiter, SIGINT); });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(handler.WaitUntil(start + std::chrono::seconds(30)));
    sender.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_TRUE(handler.Interrupted());
}
