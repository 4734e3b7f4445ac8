// Damaged copies of the built-in content: each is a load error naming the file and what is wrong,
// never a crash, a silent default or a read outside the content folder.
#include "tests/support/ConsentAnswers.h"
#include "app/Application.h"
#include "engine/content/Json.h"
#include "engine/core/Player.h"
#include "engine/core/SceneTemplate.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Parent folders are created first, so a case may name a folder the content lacks, such as
// Unused/; folders that exist already are no error.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // Binary mode and the string's own length keep each byte as given, a NUL in the middle
    // included. The stream is a temporary, so it is flushed and closed at the end of this
    // statement and the file is complete when the boot reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The JSON file, changed by `edit` and written back.
void EditJson(const fs::path& file, const std::function<void(engine::content::Json&)>& edit) {
    std::ifstream in(file);
    // The whole document is in memory before Write truncates the same path, so reading and writing
    // the one file do not collide. The file must still be valid JSON here: an edit starts from an
    // intact copy, and text that is meant to be broken goes through Write instead.
    auto json = engine::content::Json::parse(in);
    edit(json);
    Write(file, json.dump(2));
}

// One field of a content file set to `value`, at a path of member names and indexes.
template <class Value>
std::function<void(const fs::path&)> Set(std::string file, std::vector<engine::content::Json> path, Value value) {
    // The returned function owns its file name, path and value, because the case table keeps it
    // long after Set has returned. Nothing is read or changed until the test calls it with the
    // folder of a fresh copy.
    return [file = std::move(file), path = std::move(path), value](const fs::path& content) {
        // Capturing by reference is enough for this inner function: EditJson calls it before
        // returning and does not keep it.
        EditJson(content / file, [&](engine::content::Json& json) {
            engine::content::Json* at = &json;
            // A string step selects an object's member and a number an array's element:
            // {"Obstacles", 0, "GridPosition", 2} ends at the third number of the first obstacle's
            // GridPosition. The cursor is a pointer because it must move on at each step;
            // assigning through a reference would overwrite the node it stands on.
            for (const auto& step : path) at = step.is_string() ? &(*at)[step.get<std::string>()] : &(*at)[step.get<std::size_t>()];
            *at = value;
        });
    };
}

// The step is spliced in as text, not passed as a number, so that literals such as 1e999, which no
// double can hold, reach the parser exactly as written.
std::string Settings(const std::string& step) {
    // The length of this text matters to the NUL byte case: 71 characters before the step, 4 for
    // "0.02" and 2 for the closing " }" put the NUL at offset 77, which its expected message
    // names. Rewording the text moves that offset.
    return R"({ "$type": "BuildSettings", "Scenes": ["BootScene"], "FixedDeltaTime": )" + step + " }";
}

// Objects nested `depth` deep below one scene root.
std::string NestedScene(int depth) {
    // Each level adds two JSON levels, an object and its Children array, around an innermost empty
    // object. Depth 120 gives 2 + 240 + 1 = 243 JSON levels, under the reader's 256 but with more
    // than 100 nested objects, so the template limit is what reports it. Depth 17000 gives 34003
    // and meets the reader's limit first.
    std::string text = R"({ "$type": "Scene", "Objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({ "Children": [)";
    text += "{}";
    // Closes as many arrays and objects as the first loop opened; the scene's own pair is closed
    // by the return, so the text is well formed at any depth, and a load can fail for its nesting
    // alone.
    for (int i = 0; i < depth; ++i) text += "] }";
    return text + "] }";
}

// The boot's error: what the application threw, else every error and exception it logged.
std::string BootError(const fs::path& content, const fs::path& saves) {
    // Declared before the application so that it captures from the first message of the boot and
    // outlives the application, whose destruction at the end of the try block comes before the
    // messages are read.
    engine::LogCapture log;
    std::string error;
    try {
        Tumblewick::App::Options options;
        options.ContentDir = content.string();
        options.SaveDir = saves.string();
        // The answers must be in the save folder before the application starts on it, since the
        // built-in content's boot asks for consent and nobody is here to give it.
        tests::AnswerConsent(options.SaveDir);
        Tumblewick::App::Application app(options);
        // A constructor that returns is not yet a clean boot: the frames let later loads, such as
        // the game scene's, run and log their failures.
        app.GetPlayer().RunFrames(60);
    } catch (const std::exception& e) {
        // Keeps the thrown message as the first line; whatever was logged as an error or exception
        // is appended below it, so a case can match text from either source.
        error = e.what();
    }
    // Warnings and plain messages are left out, so they do not spoil a case that expects a clean
    // boot. A newline is put between entries but not before the first, which keeps the result
    // empty when there was nothing to report.
    for (const auto& message : log.Messages())
        if (message.Type == engine::LogType::Error || message.Type == engine::LogType::Exception)
            error += (error.empty() ? "" : "\n") + message.Condition;
    return error;
}

} // namespace

// Each case boots the application on its own freshly copied and then damaged content, and looks
// for its expected parts in the text BootError returns. A new case needs just a row in the table.
TEST(DamagedContent, EachDamageIsALoadErrorNamingFileAndReason) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    const fs::path temp = fs::temp_directory_path() / ("tumblewick-damaged-" + std::to_string(::getpid()));
    // A sibling of the content copy, not a folder within it, so a link from the content to here
    // really leaves the content folder.
    const fs::path outside = temp / "outside";
    // Writing the file also creates the folder, which gives the link in the resources case an
    // existing target.
    Write(outside / "TitleData.json", "{}");
    // The expected parts are searched for separately, so a message with a varying middle can still
    // be checked: the resources case names the text before and after the folder's path and leaves
    // out the path, which changes with the process id.
    struct Case {
        const char* Name;
        std::function<void(const fs::path& content)> Damage;
        std::vector<std::string> Expected; // all in the error; none: boots cleanly
    };
    // Opening brackets that are never closed, far beyond the 256 levels the reader accepts. The
    // same text serves twice: in a file nothing reads it must not disturb the boot, as the build
    // settings it must be reported.
    const std::string deep(70000, '[');
    const Case cases[] = {
        {"deep file nothing reads", [&](const fs::path& c) { Write(c / "Unused/Deep.json", deep); }, {}},
        {"deep build settings", [&](const fs::path& c) { Write(c / "BuildSettings.json", deep); },
         {"BuildSettings.json: $[0]", ": nested deeper than 256 levels"}},
        {"scene objects nested past the reader", [](const fs::path& c) { Write(c / "Scenes/BootScene.json", NestedScene(17000)); },
         {"Scenes/BootScene.json: $.Objects[0].Children[0]", "nested deeper than 256 levels"}},
        {"scene objects nested past the template limit", [](const fs::path& c) { Write(c / "Scenes/BootScene.json", NestedScene(120)); },
         {"Scenes/BootScene.json: $.Objects[0]", "objects nested deeper than 100 levels"}},
        {"huge step", [](const fs::path& c) { Write(c / "BuildSettings.json", Settings("1e10")); },
         {"BuildSettings.json: $.FixedDeltaTime: FixedDeltaTime must be from 0.0001 to 3600 seconds, got 10000000000"}},
        {"float-max step", [](const fs::path& c) { Write(c / "BuildSettings.json", Settings("3.4e38")); },
         {"BuildSettings.json: $.FixedDeltaTime: FixedDeltaTime must be from 0.0001 to 3600 seconds"}},
        {"denormal step", [](const fs::path& c) { Write(c / "BuildSettings.json", Settings("1e-40")); },
         {"BuildSettings.json: $.FixedDeltaTime: FixedDeltaTime must be from 0.0001 to 3600 seconds"}},
        {"negative step", [](const fs::path& c) { Write(c / "BuildSettings.json", Settings("-0.02")); },
         {"BuildSettings.json: $.FixedDeltaTime: FixedDeltaTime must be from 0.0001"}},
        {"step beyond double", [](const fs::path& c) { Write(c / "BuildSettings.json", Settings("1e999")); },
         {"BuildSettings.json: $.FixedDeltaTime: invalid JSON: number overflow parsing '1e999'"}},
        {"tween lasting forever",
         [](const fs::path& c) {
             // Edited as text, which leaves the rest of the scene file byte for byte as it was.
             std::ifstream in(c / "Scenes/BootScene.json");
             // The extra parentheses around the first iterator are needed: without them the line
             // would declare a function instead of a string.
             std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
             // Replaces the first match, whose 15 characters are the quoted name, the colon, the
             // space and 0.5. The scene must hold exactly this spelling: if it is reformatted,
             // find returns npos and replace throws, so the test fails here instead of booting an
             // undamaged scene.
             text.replace(text.find("\"Duration\": 0.5"), 15, "\"Duration\": 1e30");
             Write(c / "Scenes/BootScene.json", text);
         },
         {"Scenes/BootScene.json: $.Objects[1].Children[0].Components[0].Duration: Duration must be from 0 to 86400 seconds"}},
        {"NUL byte", [](const fs::path& c) { Write(c / "BuildSettings.json", Settings("0.02") + std::string(1, '\0') + "]"); },
         {"BuildSettings.json: $: invalid JSON: a NUL byte at offset 77"}},
        {"duplicate key", [](const fs::path& c) { Write(c / "BuildSettings.json", R"({"Scenes": ["BootScene"], "Scenes": []})"); },
         {"BuildSettings.json: $.Scenes: duplicate key"}},
        {"enum number naming no member",
         [](const fs::path& c) { Write(c / "Installers/LoggerInstaller.json", R"({"$type": "LoggerInstaller", "Settings": {"LogLevel": 9}})"); },
         {"Installers/LoggerInstaller.json: $.Settings.LogLevel: value 9 names no member of LogLevel"}},
        {"declared key not the file's",
         [](const fs::path& c) { Write(c / "BuildSettings.json", R"({"$key": "Build", "Scenes": ["BootScene"]})"); },
         {"BuildSettings.json: $.$key: the declared key \"Build\" is not the file's key 'BuildSettings'"}},
        {"resources linked outside",
         [&](const fs::path& c) {
             // The copied folder has to go first, because a link cannot be created under a name
             // that is taken. When the next case clears the content, the link itself is removed
             // and not the folder it points to.
             fs::remove_all(c / "Resources");
             fs::create_directory_symlink(outside, c / "Resources");
         },
         {"The resources folder '", "' resolves outside the content folder"}},
        {"installer at the build settings' address",
         [](const fs::path& c) { fs::copy_file(c / "Installers/LoggerInstaller.json", c / "BuildSettings.json", fs::copy_options::overwrite_existing); },
         {"BuildSettings.json: $: asset 'BuildSettings' is a LoggerInstaller, not a BuildSettings"}},
        {"scene at the build settings' address",
         [](const fs::path& c) { fs::copy_file(c / "Scenes/BootScene.json", c / "BuildSettings.json", fs::copy_options::overwrite_existing); },
         {"BuildSettings.json: $.$type: unknown type 'Scene'"}},
        {"scene that is not an object", [](const fs::path& c) { Write(c / "Scenes/BootScene.json", "[1, 2]"); },
         {"Scenes/BootScene.json: $: expected an object, got an array"}},

        // Authored counts, lengths, positions and sizes are bounded, so a level that loads builds in
        // bounded time and memory without overflowing its rows.
        {"block length past an int's rows", Set("Levels/Blocks/BarrierBlock.json", {"Length"}, 2147483647),
         {"Levels/Blocks/BarrierBlock.json: $.Length: a block's length in rows must be from 1 to 20000, got 2147483647"}},
        {"block of a billion rows", Set("Levels/Blocks/BarrierBlock.json", {"Length"}, 1000000000),
         {"Levels/Blocks/BarrierBlock.json: $.Length: a block's length in rows must be from 1 to 20000, got 1000000000"}},
        {"block of a million rows", Set("Levels/Blocks/BarrierBlock.json", {"Length"}, 1000000),
         {"Levels/Blocks/BarrierBlock.json: $.Length: a block's length in rows must be from 1 to 20000, got 1000000"}},
        {"block layers past an int", Set("Levels/Blocks/BarrierBlock.json", {"LayersCount"}, 2147483647),
         {"Levels/Blocks/BarrierBlock.json: $.LayersCount: a block's layer count must be from 1 to 16, got 2147483647"}},
        {"obstacle row past an int", Set("Levels/Blocks/BarrierBlock.json", {"Obstacles", 0, "GridPosition", 2}, 2147483647),
         {"Levels/Blocks/BarrierBlock.json: $.Obstacles[0].GridPosition: an obstacle's row must be from -20000 to 20000, got 2147483647"}},
        {"obstacle layer past an int", Set("Levels/Blocks/BarrierBlock.json", {"Obstacles", 0, "GridPosition", 1}, 2147483647),
         {"Levels/Blocks/BarrierBlock.json: $.Obstacles[0].GridPosition: an obstacle's layer must be from -1 to 15, got 2147483647"}},
        {"obstacle size past an int", Set("Levels/Objects/BarrierData.json", {"Size"}, 2147483647),
         {"Levels/Objects/BarrierData.json: $.Size: an obstacle's size in rows must be from 1 to 20000, got 2147483647"}},
        {"obstacle height past an int", Set("Levels/Objects/BarrierData.json", {"Height"}, 2147483647),
         {"Levels/Objects/BarrierData.json: $.Height: an obstacle's height in layers must be from 1 to 17, got 2147483647"}},
        {"obstacle taller than its block", Set("Levels/Objects/BarrierData.json", {"Height"}, 2),
         {"Levels/Level1.json: $.SegmentsEligible[1]: segment 'BarrierSegment', block 'BarrierBlock' (BlocksData[0]), obstacle "
          "'barrierData' (Obstacles[0]): its 2 layers from layer 0 reach layer 1, above the block's 1 layers (the top one is layer 0)"}},
        {"obstacle longer than the rest of its block", Set("Levels/Objects/PlatformData.json", {"Size"}, 40),
         {"Levels/Level1.json: $.SegmentsEligible[3]: segment 'RampSegment', block 'RampBlock' (BlocksData[0]), obstacle "
          "'platformData' (Obstacles[1]): its 40 rows from row 9 reach row 48, past the block's 40 rows"}},
        {"obstacle template without its obstacle",
         [](const fs::path& c) { EditJson(c / "Templates/Runner/Barrier.json", [](auto& json) { json.erase("Components"); }); },
         {"World.json: $: template 'Barrier' of obstacle 'barrierData' has no Obstacle component on its root object"}},
        {"checkpoint row past an int", Set("Levels/Blocks/StartBlock.json", {"Checkpoints", 0, "Position", 2}, 2147483647),
         {"Levels/Blocks/StartBlock.json: $.Checkpoints[0].Position: a checkpoint's row must be from -20000 to 20000, got 2147483647"}},
        {"pipe start past an int", Set("Levels/Blocks/PipeBlock.json", {"HighwayPipeSettings", "SpinStartZ"}, 2147483647),
         {"Levels/Blocks/PipeBlock.json: $.HighwayPipeSettings.SpinStartZ: a pipe section's start row must be from -20000 to 20000, "
          "got 2147483647"}},
        {"pipe spin past an int", Set("Levels/Blocks/PipeBlock.json", {"HighwayPipeSettings", "SpinLength"}, 2147483647),
         {"Levels/Blocks/PipeBlock.json: $.HighwayPipeSettings.SpinLength: a pipe section's spin length must be from 1 to 20000, "
          "got 2147483647"}},
        {"pipe entry past an int", Set("Levels/Blocks/PipeBlock.json", {"HighwayPipeSettings", "SpinLanesWidth"}, 2147483647),
         {"Levels/Blocks/PipeBlock.json: $.HighwayPipeSettings.SpinLanesWidth: a pipe section's lane width must be from 1 to 20000"}},
        {"trigger row past an int",
         Set("Levels/Blocks/SlideJumpBlock.json", {"TriggerableActions", 0, "StartConditions", 0, "Z"}, 2147483647),
         {"Levels/Blocks/SlideJumpBlock.json: $.TriggerableActions[0].StartConditions[0].Z: a trigger's row must be from -20000 to "
          "20000, got 2147483647"}},
        {"segment longer than a level", Set("Levels/Segments/BarrierSegment.json", {"BlocksData"}, std::vector<std::string>(501, "BarrierBlock")),
         {"Levels/Segments/BarrierSegment.json: $.BlocksData: a segment's length in rows must be from 1 to 20000, got 20040"}},
        {"level that may build more rows than a level may have", Set("Levels/Blocks/BarrierBlock.json", {"Length"}, 20000),
         {"Levels/Level1.json: $.NodesPrerequisites: the level's slots may build up to 60070 rows, more than the 20000 a level may have"}},
        {"level of 62,500 slots",
         Set("Levels/Level1.json", {"NodesPrerequisites"},
             std::vector<engine::content::Json>(62500, engine::content::Json{{"Difficulty", 1}, {"Speed", 10}})),
         {"Levels/Level1.json: $.NodesPrerequisites: a level's slot count must be from 1 to 500, got 62500"}},
        {"level of 501 segments", Set("Levels/Level1.json", {"SegmentsEligible"}, std::vector<std::string>(501, "StartSegment")),
         {"Levels/Level1.json: $.SegmentsEligible: a level's segment count must be from 1 to 500, got 501"}},
        {"level that may place more than a level may have",
         [](const fs::path& c) {
             // The total needs both edits. A block of 1001 collectables must fill about forty
             // slots to pass the limit, as 40 x 1001 is 40040, while the 39 slots added below are
             // few against the 500 a level may have, so the placement limit is the one reported.
             EditJson(c / "Levels/Blocks/BonusBlock.json", [](auto& json) {
                 // A copy, not a reference: the array grows in the loop, while the originals and
                 // their count must stay fixed for the remainder to cycle through them. With 3
                 // originals, the entries at index 3, 4 and 5 would repeat coins 0, 1 and 2. There
                 // must be at least one original.
                 auto coins = json["Collectables"];
                 while (json["Collectables"].size() < 1001) json["Collectables"].push_back(coins[json["Collectables"].size() % coins.size()]);
             });
             EditJson(c / "Levels/Level2.json", [](auto& json) {
                 for (int i = 0; i < 39; ++i) json["NodesPrerequisites"].push_back({{"Difficulty", 3}, {"Speed", 14}});
             });
         },
         {"Levels/Level2.json: $.NodesPrerequisites: the level's slots may place up to 40133 obstacles and collectables, more than the "
          "40000 a level may have"}},
        {"level goal past an int", Set("Levels/Level1.json", {"ReachEndTotalDistance"}, 2147483647),
         {"Levels/Level1.json: $.ReachEndTotalDistance: a level's goal distance in rows must be from 0 to 20000, got 2147483647"}},

        // Read through the scene service: its failure keeps its message and names the cause.
        {"truncated game scene",
         [](const fs::path& c) {
             std::ifstream in(c / "Scenes/GameScene.json");
             std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
             // Half the text cannot be valid, since the brace that closes the scene is cut off.
             // Where the parser stops depends on the scene's size, so the expected parts leave out
             // the position and the parser's own wording.
             Write(c / "Scenes/GameScene.json", text.substr(0, text.size() / 2));
         },
         {"Failed to load scene ´GameScene´ ---> ", "Scenes/GameScene.json: $", ": invalid JSON: "}},
        {"game scene nested past the reader", [](const fs::path& c) { Write(c / "Scenes/GameScene.json", NestedScene(17000)); },
         {"Failed to load scene ´GameScene´ ---> ", "Scenes/GameScene.json: $.Objects[0].Children[0]", "nested deeper than 256 levels"}},
        {"game scene nested past the template limit", [](const fs::path& c) { Write(c / "Scenes/GameScene.json", NestedScene(120)); },
         {"Failed to load scene ´GameScene´ ---> ", "Scenes/GameScene.json: $.Objects[0]", "objects nested deeper than 100 levels"}},
        {"title data that is no JSON", [](const fs::path& c) { Write(c / "Resources/TitleData/TitleData.json", "{\"LevelModel\": [1,"); },
         {"Error while deserializing built in title data! ---> ", "Resources/TitleData/TitleData: $", "invalid JSON"}},
        {"title data that is no object", [](const fs::path& c) { Write(c / "Resources/TitleData/TitleData.json", "[]"); },
         {"Error while deserializing built in title data! ---> ", "Resources/TitleData/TitleData: $: expected an object, got an array"}},
    };
    for (const auto& c : cases) {
        // Adds the case's name to each failure below, which would otherwise show just the shared
        // line in the loop.
        SCOPED_TRACE(c.Name);
        const fs::path content = temp / "content";
        // The cases share one folder, so the damage of the case before, added files and links
        // included, is removed before copying. On the first pass there is nothing to remove, which
        // is no error.
        fs::remove_all(content);
        // The damage is done to a copy, so the source tree's content stays as it is.
        fs::copy(fs::path(TW_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
        c.Damage(content);
        const std::string error = BootError(content, temp / "saves");
        // Needs its own check: with no expected parts the loop below runs zero times and would
        // pass whatever the boot reported.
        if (c.Expected.empty()) {
            EXPECT_EQ(error, "");
        }
        // EXPECT and not ASSERT, so one missing part does not hide the others or stop the
        // remaining cases; the full error is printed with each.
        for (const auto& part : c.Expected) EXPECT_NE(error.find(part), std::string::npos) << error;
    }
    // The content copy, the outside folder and the saves all lie below this one folder. Failed
    // expectations do not leave the test early, so it is removed after them too.
    fs::remove_all(temp);
}

// The game scene is read when the boot has ended, and its load failure reaches the boot's log
// without its cause: its damages are read here as the scene service reads them.
TEST(DamagedContent, EachDamagedGameSceneFieldIsALoadErrorNamingItsPath) {
    // A name prefix of its own keeps this folder apart from the other test's, which may run in the
    // same process under the same id. Here the folder is the content copy itself.
    const fs::path content = fs::temp_directory_path() / ("tumblewick-damaged-scene-" + std::to_string(::getpid()));
    struct Case {
        const char* Name;
        std::function<void(const fs::path& content)> Damage;
        // One string is enough here, as file, path and message stand together without a varying
        // part. The 3e38 case ends at "got 3", which leaves open how the rest of so large a number
        // is printed.
        std::string Expected;
    };
    const Case cases[] = {
        // Durations are finite, at least 0 and at most a day, each named by its own field.
        {"world bend back to straight in -5 s",
         Set("Scenes/GameScene.json", {"Objects", 0, "Children", 0, "Components", 0, "WorldCurveSettings", "MoveToCenterDuration"}, -5),
         "Scenes/GameScene.json: $.Objects[0].Children[0].Components[0].WorldCurveSettings.MoveToCenterDuration: "
         "MoveToCenterDuration must be from 0 to 86400 seconds, got -5"},
        {"world bend straight for a billion seconds",
         Set("Scenes/GameScene.json", {"Objects", 0, "Children", 0, "Components", 0, "WorldCurveSettings", "CenteredDuration"}, 1e9),
         "Scenes/GameScene.json: $.Objects[0].Children[0].Components[0].WorldCurveSettings.CenteredDuration: "
         "CenteredDuration must be from 0 to 86400 seconds, got 1000000000"},
        {"camera blend of -1 s", Set("Scenes/GameScene.json", {"Objects", 2, "Components", 1, "BlendTime"}, -1),
         "Scenes/GameScene.json: $.Objects[2].Components[1].BlendTime: BlendTime must be from 0 to 86400 seconds, got -1"},
        {"camera blend of 3e38 s", Set("Scenes/GameScene.json", {"Objects", 2, "Components", 1, "BlendTime"}, 3e38),
         "Scenes/GameScene.json: $.Objects[2].Components[1].BlendTime: BlendTime must be from 0 to 86400 seconds, got 3"},
    };
    {
        // The undamaged scene must load first. Were it broken already, the failures below would
        // say nothing about the damage done to it. The block ends this database's life before the
        // cases begin.
        engine::content::ContentDatabase database(fs::path(TW_SOURCE_DIR) / "content");
        EXPECT_NO_THROW(engine::SceneTemplate::Load(database, "GameScene")) << "the scene as built in";
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(content);
        fs::copy(fs::path(TW_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
        c.Damage(content);
        // A new database for each case, made after the damage, so nothing loaded for an earlier
        // case can stand in for the changed file. It is built outside the try block: an exception
        // from its constructor fails the test instead of being taken for the scene's load error.
        engine::content::ContentDatabase database(content);
        try {
            engine::SceneTemplate::Load(database, "GameScene");
            // Reached when Load did not throw, meaning the damage went unnoticed. The failure is
            // recorded and the loop goes on to the next case.
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& error) {
            // Searches for the expected text within the message instead of comparing the whole, so
            // text around it does not matter.
            EXPECT_NE(std::string(error.what()).find(c.Expected), std::string::npos) << error.what();
        }
    }
    fs::remove_all(content);
}
