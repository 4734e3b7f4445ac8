#include "tests/support/TextFiles.h"
#include "tests/support/ConsentAnswers.h"
#include "app/Application.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace Tumblewick::App;
namespace fs = std::filesystem;

namespace {

using tests::Read;
using tests::Lines;

const std::string kContent = std::string(TW_SOURCE_DIR) + "/content";

fs::path TempDir() {
    const fs::path dir = fs::temp_directory_path() / "tumblewick-scripted-run-test";
    fs::create_directories(dir);
    return dir;
}

// A save folder of its own, empty, for each run.
fs::path FreshSave(const std::string& name) {
    const fs::path dir = TempDir() / (name + "-save");
    fs::remove_all(dir);
    tests::AnswerConsent(dir);
    return dir;
}

std::vector<std::string> Arguments(const std::string& script, int level, const fs::path& trace, const fs::path& save) {
    return {"--content", kContent, "--save-dir", save.string(), "--script", kContent + "/Scripts/" + script + ".json",
            "--level", std::to_string(level), "--trace", trace.string(), "--frames", "5000"};
}

std::vector<std::string> Arguments(const std::string& script, int level, const fs::path& trace) {
    return Arguments(script, level, trace, FreshSave(trace.stem().string()));
}

// Plays a built-in script in this process from a fresh save; returns its trace.
std::string Play(const std::string& script, int level, const std::string& name) {
    const fs::path trace = TempDir() / (name + ".jsonl");
    fs::remove(trace);
    engine::LogCapture log;
    EXPECT_EQ(Run(Arguments(script, level, trace)), ExitOk) << script;
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0u) << script;
    return Read(trace);
}

// The lines that name the event, in order.
std::vector<std::string> Events(const std::string& trace, const std::string& event) {
    std::vector<std::string> found;
    for (const auto& line : Lines(trace))
        if (line.find("\"Event\":\"" + event + "\"") != std::string::npos) found.push_back(line);
    return found;
}

bool Has(const std::string& trace, const std::string& text) { return trace.find(text) != std::string::npos; }

// The trace lines from the hero reaching row `from` up to (not including) reaching row `to`.
std::vector<std::string> BetweenRows(const std::string& trace, int from, int to) {
    std::vector<std::string> found;
    bool inside = false;
    for (const auto& line : Lines(trace)) {
        if (Has(line, R"("Event":"CharacterReachedNewRow","Z":)" + std::to_string(from) + ",")) inside = true;
        if (Has(line, R"("Event":"CharacterReachedNewRow","Z":)" + std::to_string(to) + ",")) break;
        if (inside) found.push_back(line);
    }
    return found;
}

// The hero's height level as last reported before the line that reaches `row`.
int YLevelReaching(const std::string& trace, int row) {
    int level = 0;
    for (const auto& line : Lines(trace)) {
        if (Has(line, R"("Event":"CharacterReachedNewRow","Z":)" + std::to_string(row) + ",")) return level;
        if (const auto at = line.find(R"("NewYLevel":)"); at != std::string::npos) level = std::stoi(line.substr(at + 12));
    }
    return -1;
}

} // namespace

TEST(ScriptedRuns, TheBuiltInScriptsEndAsAuthored) {
    {
        SCOPED_TRACE("level 1 to the outro");
        const std::string trace = Play("Level1ToTheOutro", 1, "outro");
        EXPECT_EQ(Lines(trace).front(), R"({"Seed":1,"Level":1,"Content":")" + kContent + "\"}");
        EXPECT_EQ(Events(trace, "StartOutroEvent").size(), 1u);
        EXPECT_TRUE(Events(trace, "CharacterDeathEvent").empty());
        EXPECT_EQ(Events(trace, "StartGameEvent").size(), 1u);
        EXPECT_GE(Events(trace, "CharacterReachedNewRow").size(), 189u) << "every row of the level";
        // The run's frame: the intro's cutscene around the start, the outro's level and cutscene,
        // then both finish events; the run ends with the level-won popup open.
        std::vector<std::string> flow;
        for (const auto& line : Lines(trace))
            for (const char* event : {"StartIntroEvent", "CutsceneStartedEvent", "CutsceneEndedEvent", "StartGameEvent", "StartOutroEvent",
                                      "IncreasedLevelEvent", "FinishGameEvent"})
                if (Has(line, std::string(R"("Event":")") + event + '"')) flow.push_back(line.substr(line.find(R"("Event")")));
        const std::vector<std::string> expected = {
            R"("Event":"StartIntroEvent"})",
            R"("Event":"CutsceneStartedEvent","CutsceneName":"Intro"})",
            R"("Event":"StartGameEvent"})",
            R"("Event":"CutsceneEndedEvent","CutsceneName":"Intro"})",
            R"("Event":"StartOutroEvent"})",
            R"("Event":"IncreasedLevelEvent","NewLevel":2})",
            R"("Event":"CutsceneStartedEvent","CutsceneName":"EndCity"})",
            R"("Event":"FinishGameEvent"})",
            R"("Event":"CutsceneEndedEvent","CutsceneName":"EndCity"})",
            R"("Event":"FinishGameEvent"})"};
        EXPECT_EQ(flow, expected);
        EXPECT_TRUE(Has(Lines(trace).back(), R"("Event":"FinishGameEvent")")) << "the run ends there";
        const std::string saved = Read(TempDir() / "outro-save" / "player.json");
        EXPECT_TRUE(Has(saved, R"("current_level": 2)")) << saved;
        EXPECT_TRUE(Has(saved, R"("coins": )") && !Has(saved, R"("coins": 0)")) << saved;
    }
    {
        SCOPED_TRACE("no input");
        const std::string trace = Play("Level1NoInput", 1, "no-input");
        const auto hits = Events(trace, "HitObstacleEvent");
        ASSERT_EQ(hits.size(), 1u);
        // The first obstacle in the hero's lane: the barrier of the second block's row 10.
        EXPECT_TRUE(Has(hits[0], R"x("Obstacle":"BarrierBlock (1, 0, 40)")x")) << hits[0];
        const auto deaths = Events(trace, "CharacterDeathEvent");
        ASSERT_EQ(deaths.size(), 1u);
        EXPECT_TRUE(Has(deaths[0], R"("BlockId":"BarrierBlock","ObstacleId":"barrierData","Row":10)")) << deaths[0];
        EXPECT_TRUE(Events(trace, "StartOutroEvent").empty());
        EXPECT_TRUE(Events(trace, "InputMovedEvent").empty() && Events(trace, "InputJumpEvent").empty());
        // The revive popup opens 1500 ms (75 frames) of real time after the death and pauses the
        // game; its frame opens it before its own physics step, so the step count reads 74 more.
        // The run ends there.
        const auto paused = Events(trace, "PauseGameEvent");
        ASSERT_EQ(paused.size(), 1u);
        EXPECT_TRUE(Has(paused[0], R"("IsGamePaused":true)"));
        const auto stepOf = [](const std::string& line) { return std::stoi(line.substr(line.find(R"("Step":)") + 7)); };
        EXPECT_EQ(stepOf(paused[0]) - stepOf(deaths[0]), 74);
        EXPECT_EQ(Lines(trace).back(), paused[0]);
    }
    {
        SCOPED_TRACE("level 2 through the pipe");
        const std::string trace = Play("Level2PipeSpin", 2, "pipe");
        ASSERT_EQ(Events(trace, "BoosterPipeEnteredEvent").size(), 1u);
        EXPECT_TRUE(Has(Events(trace, "BoosterPipeEnteredEvent")[0], R"("LevelIndex":2,"BlockId":"PipeBlock","Row":10)"));
        // Spun from the right edge round to the far side, lane 0, then straight on to the end.
        const std::string spin = R"("Event":"StateChangedEvent","PreviousState":"MovingRightState","NewState":"PipeSpinningRightState")";
        const std::string end = R"("Event":"StateChangedEvent","PreviousState":"PipeSpinningRightState","NewState":"GoingStraightState")";
        const auto at = trace.find(spin);
        ASSERT_NE(at, std::string::npos);
        const auto exitLane = trace.find(R"("Event":"CharacterMovedLanes","NewLane":0)", at);
        EXPECT_NE(exitLane, std::string::npos);
        EXPECT_LT(exitLane, trace.find(end, at));
        EXPECT_EQ(Events(trace, "StartOutroEvent").size(), 1u);
        EXPECT_TRUE(Events(trace, "CharacterDeathEvent").empty());
    }
}

// What each built-in run meets on its way through the level's content.
TEST(ScriptedRuns, TheBuiltInRunsCollectBreakRideAndJump) {
    struct Expected {
        std::string Event;
        std::size_t Count;
        std::string Field; // a text the first such line holds (empty: any)
    };
    struct Case {
        const char* Script;
        int Level;
        std::vector<Expected> Events;
    };
    const std::vector<Case> cases = {
        {"Level1ToTheOutro", 1,
         {{"CoinCollectedEvent", 27, ""},
          {"PowerUpCollectedEvent", 1, R"("GameAction":"GlovesAction")"},
          {"PunchOMaticCollectedEvent", 1, ""},
          {"PunchOMaticHitEvent", 1, ""},
          {"DestroyedObstacleEvent", 1, R"x("Obstacle":"RampBlock (1, 0, 185)")x"},
          {"CharacterDeathEvent", 0, ""},
          {"StartOutroEvent", 1, ""}}},
        {"Level2ThroughTheTraffic", 2,
         {{"PowerUpCollectedEvent", 2, R"("GameAction":"GlovesAction")"},
          {"PunchOMaticHitEvent", 1, ""},
          {"DestroyedObstacleEvent", 1, R"x("Obstacle":"RampBlock (1, 0, 195)")x"},
          {"RocketCollectedEvent", 1, ""},
          {"BoosterPipeEnteredEvent", 1, ""},
          {"CharacterDeathEvent", 0, ""},
          {"StartOutroEvent", 1, ""}}},
        {"Level2IntoTheFerretsHole", 2,
         {{"HitObstacleEvent", 1, R"x("Obstacle":"TrafficBlock (1, -1, 125)")x"},
          {"CharacterDeathEvent", 1, R"("BlockId":"TrafficBlock","ObstacleId":"holeData","Row":15)"},
          {"StartOutroEvent", 0, ""}}},
    };
    std::vector<std::string> traces;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Script);
        traces.push_back(Play(c.Script, c.Level, std::string("meets-") + c.Script));
        for (const auto& e : c.Events) {
            const auto lines = Events(traces.back(), e.Event);
            ASSERT_EQ(lines.size(), e.Count) << e.Event;
            if (!e.Field.empty()) {
                EXPECT_TRUE(Has(lines.front(), e.Field)) << lines.front();
            }
        }
    }
    // The won level pays the run's coins, those the rocket flew through included (its action is
    // finished at the outro, before the payout).
    const std::string saved = Read(TempDir() / "meets-Level2ThroughTheTraffic-save" / "player.json");
    EXPECT_TRUE(Has(saved, R"("coins": 52)")) << saved;
    // The ferret's bombs open holes in lanes 1 and 2 of the traffic block's row 15 (level row 125):
    // without a jump the hero falls into the one in his lane (above); with one he is in the air over it.
    const std::string& traffic = traces[1];
    EXPECT_EQ(YLevelReaching(traffic, 125), 1);
    EXPECT_TRUE(Events(traces[0], "HitObstacleEvent").size() == 1 && Events(traffic, "HitObstacleEvent").size() == 1)
        << "the barrier broken is the only obstacle met";
    // The car drives down lane 1 with two coins on its roof; jumped at rows 149 and 150, both are taken.
    std::size_t carCoins = 0;
    for (const auto& line : BetweenRows(traffic, 149, 151)) carCoins += Has(line, R"("Event":"CoinCollectedEvent")");
    EXPECT_EQ(carCoins, 2u);
    EXPECT_EQ(YLevelReaching(traffic, 150), 1);
}

TEST(ScriptedRuns, TheSameRunGivesAByteIdenticalTraceInOneProcessAndInTwo) {
    std::string first;
    for (const auto& [script, level] : std::vector<std::pair<std::string, int>>{{"Level2PipeSpin", 2}, {"Level2ThroughTheTraffic", 2}, {"Level1ToTheOutro", 1}}) {
        SCOPED_TRACE(script);
        const std::string once = Play(script, level, "same-1");
        const std::string again = Play(script, level, "same-2");
        ASSERT_GT(Lines(once).size(), 100u);
        EXPECT_EQ(once, again);

        std::vector<std::string> outputs;
        for (const char* name : {"process-1", "process-2"}) {
            const fs::path trace = TempDir() / (std::string(name) + ".jsonl");
            fs::remove(trace);
            std::string command = std::string("'") + TW_EXECUTABLE + "'";
            for (const auto& arg : Arguments(script, level, trace)) command += " '" + arg + "'";
            command += " 2>/dev/null";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            outputs.push_back(Read(trace));
        }
        EXPECT_EQ(outputs[0], outputs[1]);
        EXPECT_EQ(outputs[0], once);
        if (first.empty()) first = once;
    }
    // Another seed is another run, and its first line says so.
    const fs::path other = TempDir() / "other-seed.jsonl";
    auto args = Arguments("Level2PipeSpin", 2, other);
    args.insert(args.end(), {"--seed", "3"});
    engine::LogCapture log;
    ASSERT_EQ(Tumblewick::App::Run(args), ExitOk);
    const std::string reseeded = Read(other);
    EXPECT_EQ(Lines(reseeded).front(), R"({"Seed":3,"Level":2,"Content":")" + kContent + "\"}");
    EXPECT_NE(reseeded.substr(reseeded.find('\n')), first.substr(first.find('\n')));
}

TEST(ScriptedRuns, TheCommandLineChecksScriptsLevelsAndTraces) {
    const auto options = ParseOptions({"--script", "a.json", "--trace", "t.jsonl", "--level", "2", "--keyboard"});
    EXPECT_EQ(options.Script, "a.json");
    EXPECT_EQ(options.Trace, "t.jsonl");
    EXPECT_EQ(options.Level, 2);
    EXPECT_TRUE(options.Keyboard);
    for (const auto& bad : std::vector<std::vector<std::string>>{{"--script", ""}, {"--trace"}, {"--level", "0"}, {"--level", "x"}})
        EXPECT_THROW(ParseOptions(bad), std::invalid_argument) << bad.front();

    // A script that is not a scripted-input settings file stops the start with its reason.
    const fs::path script = TempDir() / "bad-script.json";
    std::ofstream(script) << R"({"InputActions": [{"Action": "FLY", "PhysicsFramesDelay": 3}]})";
    testing::internal::CaptureStderr();
    EXPECT_EQ(Tumblewick::App::Run({"--content", kContent, "--save-dir", (TempDir() / "save").string(), "--script", script.string(), "--frames", "5"}),
              ExitStartFailed);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("bad-script.json"), std::string::npos) << err;
    EXPECT_NE(err.find("FLY"), std::string::npos) << err;
}

// The last level repeats past the end: --level past it plays the last one, says so with a
// Warning, and the trace's first line names the level played.
TEST(ScriptedRuns, ALevelPastTheLastPlaysTheLastAndTheTraceNamesIt) {
    const std::string last = Play("Level2PipeSpin", 2, "last-level");
    for (const int asked : {3, 2147483647}) {
        SCOPED_TRACE(asked);
        const fs::path trace = TempDir() / "past-the-last.jsonl";
        fs::remove(trace);
        engine::LogCapture log;
        ASSERT_EQ(Tumblewick::App::Run(Arguments("Level2PipeSpin", asked, trace)), ExitOk);
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "--level " + std::to_string(asked) + " is past the last level, 2: playing level 2"));
        const std::string played = Read(trace);
        EXPECT_EQ(Lines(played).front(), R"({"Seed":1,"Level":2,"Content":")" + kContent + "\"}");
        EXPECT_EQ(played.substr(played.find('\n')), last.substr(last.find('\n')));
    }
    // Within the levels, no warning.
    engine::LogCapture log;
    Play("Level1NoInput", 1, "within");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
}
