// Damaged copies of the built-in content: each is a load error naming the file and what is wrong,
// never a crash, a silent default or a read outside the content folder.
#include "app/Application.h"
#include "engine/core/Player.h"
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

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string Settings(const std::string& step) {
    return R"({ "$type": "BuildSettings", "Scenes": ["BootScene"], "FixedDeltaTime": )" + step + " }";
}

// Objects nested `depth` deep below one scene root.
std::string NestedScene(int depth) {
    std::string text = R"({ "$type": "Scene", "Objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({ "Children": [)";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "] }";
    return text + "] }";
}

// The boot's error: what the application threw, else every error and exception it logged.
std::string BootError(const fs::path& content, const fs::path& saves) {
    engine::LogCapture log;
    std::string error;
    try {
        Tumblewick::App::Options options;
        options.ContentDir = content.string();
        options.SaveDir = saves.string();
        Tumblewick::App::Application app(options);
        app.GetPlayer().RunFrames(60);
    } catch (const std::exception& e) {
        error = e.what();
    }
    for (const auto& message : log.Messages())
        if (message.Type == engine::LogType::Error || message.Type == engine::LogType::Exception)
            error += (error.empty() ? "" : "\n") + message.Condition;
    return error;
}

} // namespace

TEST(DamagedContent, EachDamageIsALoadErrorNamingFileAndReason) {
    const fs::path temp = fs::temp_directory_path() / ("tumblewick-damaged-" + std::to_string(::getpid()));
    const fs::path outside = temp / "outside";
    Write(outside / "TitleData.json", "{}");
    struct Case {
        const char* Name;
        std::function<void(const fs::path& content)> Damage;
        std::vector<std::string> Expected; // all in the error; none: boots cleanly
    };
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
         {"BuildSettings.json: $: FixedDeltaTime must be from 0.0001 to 3600 seconds, got 10000000000"}},
        {"float-max step", [](const fs::path& c) { Write(c / "BuildSettings.json", Settings("3.4e38")); },
         {"BuildSettings.json: $: FixedDeltaTime must be from 0.0001 to 3600 seconds"}},
        {"denormal step", [](const fs::path& c) { Write(c / "BuildSettings.json", Settings("1e-40")); },
         {"BuildSettings.json: $: FixedDeltaTime must be from 0.0001 to 3600 seconds"}},
        {"negative step", [](const fs::path& c) { Write(c / "BuildSettings.json", Settings("-0.02")); },
         {"BuildSettings.json: $: FixedDeltaTime must be from 0.0001"}},
        {"step beyond double", [](const fs::path& c) { Write(c / "BuildSettings.json", Settings("1e999")); },
         {"BuildSettings.json: $.FixedDeltaTime: invalid JSON: number overflow parsing '1e999'"}},
        {"tween lasting forever",
         [](const fs::path& c) {
             std::ifstream in(c / "Scenes/BootScene.json");
             std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
             text.replace(text.find("\"Duration\": 0.5"), 15, "\"Duration\": 1e30");
             Write(c / "Scenes/BootScene.json", text);
         },
         {"Scenes/BootScene.json: $.Objects[1].Children[0].Components[0]: Duration must be from 0 to 86400 seconds"}},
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
        // Read through the scene service: its failure keeps its message and names the cause.
        {"truncated game scene",
         [](const fs::path& c) {
             std::ifstream in(c / "Scenes/GameScene.json");
             std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
        SCOPED_TRACE(c.Name);
        const fs::path content = temp / "content";
        fs::remove_all(content);
        fs::copy(fs::path(TW_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
        c.Damage(content);
        const std::string error = BootError(content, temp / "saves");
        if (c.Expected.empty()) {
            EXPECT_EQ(error, "");
        }
        for (const auto& part : c.Expected) EXPECT_NE(error.find(part), std::string::npos) << error;
    }
    fs::remove_all(temp);
}
