// What the executable tells a person at start-up and how a run ends: the boot's warnings on the
// console, each line tagged with its level and --log-level choosing which show, content text
// escaped before it reaches a terminal, and the exit status of scripted runs that fail.
#include "tests/support/ConsentAnswers.h"
#include "app/Application.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Tumblewick::App;

namespace {

const fs::path kSource = TW_SOURCE_DIR;

// The process id in the name keeps test processes that run side by side apart. Tests within one
// process share the directory, so the fixed names inside it, such as "save" and "stderr.txt", are
// reused from run to run. Each call creates the directory if it is not there.
fs::path Temp() {
    const fs::path dir = fs::temp_directory_path() / ("tumblewick-start-up-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// A file that cannot be opened reads as an empty string, with no error. The scripted runs below
// rely on this when a run may have written no trace.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Changes the first occurrence only. A missing `from` is a test failure, because the content would
// otherwise stay undamaged without anyone noticing. The ASSERT returns from this function alone,
// so the caller still runs on after it.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = Read(file);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << " has no " << from;
    Write(file, text.replace(at, from.size(), to));
}

// A copy of the built-in content, damaged by `damage`.
fs::path Content(const std::string& name, const std::function<void(const fs::path&)>& damage) {
    // The old copy has to go first: the scripted cases reuse one name, and a plain recursive copy
    // fails on files that already exist. The damage then works on a fresh copy and leaves the
    // source tree as it was.
    const fs::path content = Temp() / name;
    fs::remove_all(content);
    fs::copy(kSource / "content", content, fs::copy_options::recursive);
    damage(content);
    return content;
}

// The weights of the blocker group sum to 1.5: the level data's load warns of it.
void UnevenWeights(const fs::path& content) { Replace(content / "Levels/Objects/BlockerGroup.json", "\"Weight\": 0.4", "\"Weight\": 0.9"); }
// Raising one weight from 0.4 to 0.9 adds 0.5 to a sum of 1, hence 1.500000. The closing newline
// is part of the match, so nothing may follow the message on its line.
const std::string kWeightsWarning =
    "[Warning] Levels/Objects/BlockerGroup.json: $.ObstacleDataList: the group's weights sum to 1.500000, not 1\n";

// Status stays -1 when the process did not exit normally, which no exit code can be mistaken for.
struct Output {
    int Status = -1;
    std::string Err;
};

// The executable in a process of its own: the logger starts there with no settings, as it does for a person.
Output Execute(const fs::path& content, const std::vector<std::string>& extra) {
    const fs::path err = Temp() / "stderr.txt";
    // The answers go to the same directory that the command passes as --save-dir, and have to be
    // there before the process starts. The directory is not emptied here, so several runs in one
    // test share it.
    tests::AnswerConsent(Temp() / "save");
    // The single quotes keep the shell from splitting or expanding paths and arguments. An
    // argument must therefore hold no single quote itself.
    std::string command = std::string("'") + TW_EXECUTABLE + "' --headless --content '" + content.string() + "' --save-dir '" +
                          (Temp() / "save").string() + "'";
    for (const auto& arg : extra) command += " '" + arg + "'";
    // Only stderr is kept, since that is where the log lines and the failure line are looked for.
    // The redirection truncates the file, so a run never sees the text of the one before.
    command += " 2>'" + err.string() + "' >/dev/null";
    // std::system gives a wait status, not an exit code; it has to be taken apart with the macros
    // below before it can be compared with ExitOk and the others.
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read(err)};
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The copies of the content go when the test ends.
struct RemoveTemp {
    // Declared first in a test, it is destroyed last, and also when an ASSERT leaves the test
    // early. The error_code overload is used because an exception leaving a destructor would end
    // the process.
    ~RemoveTemp() {
        std::error_code ignored;
        fs::remove_all(Temp(), ignored);
    }
};

// Whether every byte is part of well-formed UTF-8.
bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so two bytes. 0xFF
        // matches no pattern, nor does a continuation byte such as 0x80, and both give 0.
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The second condition catches a sequence cut off by the end of the text, and keeps the
        // loop below from reading past it.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        i += length;
    }
    return true;
}

} // namespace

// The level data is read while the container is built, before the logger has its settings: its
// warnings come out once the settings are there, or when the boot fails before them.
TEST(StartUp, TheWarningsOfTheStartUpLoadReachTheConsole) {
    RemoveTemp removeTemp;
    {
        SCOPED_TRACE("the boot goes on");
        const auto out = Execute(Content("weights", UnevenWeights), {"--frames", "5"});
        EXPECT_EQ(out.Status, ExitOk) << out.Err;
        EXPECT_TRUE(Has(out.Err, kWeightsWarning)) << out.Err;
    }
    {
        SCOPED_TRACE("the boot fails before the logger's settings");
        const auto content = Content("weights-then-failure", [](const fs::path& c) {
            UnevenWeights(c);
            // JSON that breaks off after a key makes the boot fail, while the uneven weights are
            // still there to be warned of.
            Write(c / "Installers/CameraInstaller.json", "{ \"$type\": ");
        });
        const auto out = Execute(content, {"--frames", "5"});
        EXPECT_EQ(out.Status, ExitStartFailed) << out.Err;
        const auto warning = out.Err.find(kWeightsWarning);
        const auto failure = out.Err.find("tumblewick: Installers/CameraInstaller.json: ");
        // Both must be found before they are compared: npos is the largest value, so a missing
        // failure line would otherwise pass as coming after the warning.
        ASSERT_NE(warning, std::string::npos) << out.Err;
        ASSERT_NE(failure, std::string::npos) << out.Err;
        EXPECT_LT(warning, failure) << "in the order they happened";
    }
}

TEST(StartUp, EachLineNamesItsLevelAndLogLevelChoosesWhichShow) {
    RemoveTemp removeTemp;
    struct Case {
        std::vector<std::string> Options;
        std::vector<std::string> Shown, Hidden;
    };
    // The verbose line is matched to its end; the info line only up to "took ", leaving what
    // follows it open.
    const std::string verbose = "[Verbose] Executing IBootAction: Hearthkit.UserData.Actions.LoadLocalUserDataBootAction\n";
    const std::string info = "[Info] Bootstrapper took ";
    // Without the option the result is that of "info": information and warnings show, verbose
    // lines do not. The mixed spellings "info", "Warning" and "ERROR" check that case does not
    // matter.
    const Case cases[] = {
        {{}, {info, kWeightsWarning}, {"[Verbose]", "[Log]"}},
        {{"--log-level", "Verbose"}, {verbose, "[Verbose] Analytics event BOOTSTRAP_FINISHED", info, kWeightsWarning}, {"[Log]"}},
        {{"--log-level", "info"}, {info, kWeightsWarning}, {"[Verbose]"}},
        {{"--log-level", "Warning"}, {kWeightsWarning}, {"[Info]", "[Verbose]"}},
        {{"--log-level", "ERROR"}, {}, {kWeightsWarning, "[Info]", "[Verbose]"}},
    };
    const auto content = Content("levels", UnevenWeights);
    for (const auto& c : cases) {
        // The label is the level's name, the last option given. It is taken from the case itself,
        // before the frame count is added to the copy.
        SCOPED_TRACE(c.Options.empty() ? "no option" : c.Options.back());
        auto options = c.Options;
        options.insert(options.end(), {"--frames", "60"});
        const auto out = Execute(content, options);
        EXPECT_EQ(out.Status, ExitOk) << out.Err;
        for (const auto& line : c.Shown) EXPECT_TRUE(Has(out.Err, line)) << line << "\n" << out.Err;
        for (const auto& line : c.Hidden) EXPECT_FALSE(Has(out.Err, line)) << line << "\n" << out.Err;
    }
    EXPECT_EQ(ParseOptions({"--log-level", "warning"}).LogLevel, Hearthkit::Logger::LogLevel::Warning);
    // No option leaves the value empty, which a caller can tell apart from any level asked for. A
    // missing value, an unknown word, a number and an empty string are refused below.
    EXPECT_FALSE(ParseOptions({}).LogLevel.has_value());
    for (const auto& bad : std::vector<std::vector<std::string>>{{"--log-level"}, {"--log-level", "loud"}, {"--log-level", "2"}, {"--log-level", ""}})
        EXPECT_THROW(ParseOptions(bad), std::invalid_argument) << (bad.size() > 1 ? bad[1] : "none");
}

// Text from content reaches the terminal escaped: control characters and bytes that are no UTF-8.
TEST(StartUp, ContentTextReachesTheConsoleEscaped) {
    RemoveTemp removeTemp;
    const auto content = Content("bytes", [](const fs::path& c) {
        // 0xFF and 0xFE occur nowhere in UTF-8, and ESC followed by [2J is the terminal sequence
        // that clears the screen.
        Write(c / "BuildSettings.json", std::string("{ \"$type\": \"BuildSettings\", \"Scenes\": [\"Boot\xff\xfe\x1b[2J\"] }"));
    });
    const auto out = Execute(content, {"--frames", "1"});
    EXPECT_EQ(out.Status, ExitStartFailed);
    EXPECT_TRUE(Has(out.Err, "tumblewick: BuildSettings.json: $.Scenes: invalid JSON")) << out.Err;
    // The doubled backslash looks for the four characters \xff as printed text, not for the byte.
    EXPECT_TRUE(Has(out.Err, "Boot\\xff")) << out.Err;
    EXPECT_TRUE(IsUtf8(out.Err)) << out.Err;
}

// A scripted run that cannot play its level ends at once with exit 3 and one line naming why; one
// that logged an error exits 3 too, as a --frames run does.
TEST(StartUp, AScriptedRunThatFailsExits3WithItsCause) {
    RemoveTemp removeTemp;
    const fs::path titleData = "Resources/TitleData/TitleData.json";
    // The inner lambda copies the text and the path, because it is called later, from Content,
    // when `text` is gone.
    auto title = [&](const std::string& text) { return [=](const fs::path& c) { Write(c / titleData, text); }; };
    // `durations` is pasted in as raw JSON, so a case can give an array of any type, such as
    // ["eight"] or [1e300].
    auto gloves = [&](const std::string& durations) {
        return title(R"({"PowerupsModel": {"MaxLevel": 5, "Powerups": [{"Id": "gloves", "Durations": )" + durations + "}]}}");
    };
    struct Case {
        const char* Name;
        std::function<void(const fs::path&)> Damage;
        int Status;
        std::vector<std::string> Logged; // in the log, in this order
    };
    const std::string notBuilt = "Scripted run ended at step 3: the level could not be built: engine::content::ContentError: ";
    const Case cases[] = {
        {"built-in content", [](const fs::path&) {}, ExitOk, {"Scripted run ended at step 361: the revive popup opened"}},
        {"an error on the way",
         [](const fs::path& c) {
             // The new entry goes in front, and its trailing comma keeps the array's own entries
             // behind it.
             Replace(c / "Levels/Level1.json", "\"NodesPrerequisites\": [", "\"NodesPrerequisites\": [{\"Difficulty\": 9, \"Speed\": 10},");
         },
         ExitRunFailed, {"There is no segment that matches with requested prerequisites: ", "Scripted run ended at step "}},
        {"empty title data", title("{}"), ExitRunFailed,
         {"The level could not be built: ", notBuilt + "Resources/TitleData/TitleData: $.PowerupsModel: the title data has no PowerupsModel"}},
        {"null title data", title("null"), ExitRunFailed, {notBuilt + "Resources/TitleData/TitleData: $.PowerupsModel: "}},
        {"a null model", title(R"({"PowerupsModel": null})"), ExitRunFailed, {notBuilt + "Resources/TitleData/TitleData: $.PowerupsModel: "}},
        {"a model that is no object", title(R"({"PowerupsModel": "gloves"})"), ExitRunFailed,
         {notBuilt + "Resources/TitleData/TitleData: $.PowerupsModel: invalid JSON"}},
        {"durations as text", gloves(R"(["eight"])"), ExitRunFailed,
         {notBuilt + "Resources/TitleData/TitleData: $.PowerupsModel.Powerups[0].Durations[0]: "}},
        {"a duration of 1e300", gloves("[1e300]"), ExitRunFailed,
         {notBuilt + "Resources/TitleData/TitleData: $.PowerupsModel.Powerups[0].Durations[0]: "}},
        {"title data that is no JSON", title(R"({"LevelModel": )"), ExitRunFailed,
         {"the boot failed: engine::InvalidOperationException: Error while deserializing built in title data! ---> "
          "engine::content::ContentError: Resources/TitleData/TitleData: $"}},
        {"a truncated game scene",
         [](const fs::path& c) { Write(c / "Scenes/GameScene.json", Read(kSource / "content/Scenes/GameScene.json").substr(0, 200)); },
         ExitRunFailed,
         {"Scripted run ended at step 3: the boot failed: engine::Exception: Failed to load scene ´GameScene´ ---> "
          "engine::content::ContentError: Scenes/GameScene.json: $"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto content = Content("script", c.Damage);
        const fs::path trace = Temp() / "trace.jsonl";
        // The trace and the save directory are cleared so that no case is judged by, or starts
        // from, what the previous one left.
        fs::remove(trace);
        fs::remove_all(Temp() / "save");
        tests::AnswerConsent(Temp() / "save");
        // Made anew for each case, so the messages belong to this run. Run is called in this
        // process, not through Execute, which is what lets the capture see them.
        engine::LogCapture log;
        EXPECT_EQ(Tumblewick::App::Run({"--content", content.string(), "--save-dir", (Temp() / "save").string(), "--script",
                       (content / "Scripts/Level1NoInput.json").string(), "--level", "1", "--trace", trace.string()}),
                  c.Status);
        std::string all;
        for (const auto& message : log.Messages()) all += message.Condition + "\n";
        // Each search starts where the last match began, so a later part cannot be found ahead of
        // an earlier one.
        std::size_t at = 0;
        for (const auto& part : c.Logged) {
            at = all.find(part, at);
            ASSERT_NE(at, std::string::npos) << part << "\n" << all;
        }
        // The case with an error on the way is left out because its level does start; the other
        // failures must stop before a StartGameEvent is traced.
        if (c.Status != ExitOk && !Has(c.Name, "error on the way")) {
            EXPECT_FALSE(Has(Read(trace), "\"Event\":\"StartGameEvent\"")) << "the run did not start";
        }
    }
}
