// Output that cannot be written is an Error naming the file and a failed run, never a silent success.
#include "tests/support/TextFiles.h"
#include "tests/support/ConsentAnswers.h"
#include "app/Application.h"
#include "app/OutputFile.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace Tumblewick::App;
namespace fs = std::filesystem;

namespace {

using tests::Read;

const std::string kContent = std::string(TW_SOURCE_DIR) + "/content";

// The process id keeps test programs that run at the same time apart. Repeated calls in one
// process return the same folder, and creating it again does no harm.
fs::path TempDir() {
    const fs::path dir = fs::temp_directory_path() / ("tumblewick-output-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// Keeps the Error entries in the order they were logged and drops other types, exceptions
// included.
std::vector<std::string> Errors(const engine::LogCapture& log) {
    std::vector<std::string> errors;
    for (const auto& message : log.Messages())
        if (message.Type == engine::LogType::Error) errors.push_back(message.Condition);
    return errors;
}

} // namespace

// Covers a good file first, then a device that refuses data, then paths that cannot be opened. The
// log is cleared between the failing parts so that each count of Errors belongs to one file.
TEST(OutputFile, WritesTheWholeFileAndReportsTheFirstFailureOnceNamingTheFile) {
    engine::LogCapture log;
    const fs::path good = TempDir() / "good.txt";
    {
        OutputFile file("trace", good.string());
        const std::string big(100'000, 'x'); // more than the buffer holds
        file.Stream() << "first line\n" << big << '\n';
        EXPECT_TRUE(file.Close());
        EXPECT_TRUE(file.Close()) << "a second close answers the same";
    }
    // The file must hold 11 + 100,000 + 1 = 100,012 bytes, which shows that the data written when
    // the buffer overflowed and the rest flushed at the close both arrived in order.
    EXPECT_EQ(Read(good), "first line\n" + std::string(100'000, 'x') + "\n");
    // Writes over the long file from above. The exact match below also proves that the old content
    // is cut off, not just overwritten at its start.
    EXPECT_TRUE(OutputFile::WriteWhole("screenshot", good.string(), "PNG bytes"));
    EXPECT_EQ(Read(good), "PNG bytes");
    EXPECT_TRUE(Errors(log).empty());

    struct Case {
        const char* Name;
        std::size_t Bytes;
        bool FailsBeforeClose; // the buffer overflowed into a failed write
    };
    // /dev/full opens normally but refuses data with "No space left on device". Ten bytes fit in
    // the buffer, so that failure first shows when Close flushes. 100,000 bytes overflow it, so
    // the failure is known before Close.
    for (const Case& c : {Case{"a little, lost at the flush", 10, false}, Case{"more than the buffer, lost at a write", 100'000, true}}) {
        SCOPED_TRACE(c.Name);
        log.Clear();
        OutputFile full("trace", "/dev/full");
        full.Stream() << std::string(c.Bytes, 'y');
        EXPECT_EQ(full.Failed(), c.FailsBeforeClose);
        EXPECT_EQ(!full.Stream(), c.FailsBeforeClose);
        // In the small case this text joins the ten buffered bytes and is lost with them at the
        // flush. In the large case the stream has already failed. Both must still end in a single
        // Error.
        full.Stream() << "more after the failure";
        EXPECT_FALSE(full.Close());
        // A repeated Close must give the same answer and must not log again, which the count of
        // one below checks.
        EXPECT_FALSE(full.Close());
        const auto errors = Errors(log);
        ASSERT_EQ(errors.size(), 1u) << "one Error, however many writes fail";
        EXPECT_NE(errors[0].find("cannot write the trace file '/dev/full': No space left on device"), std::string::npos) << errors[0];
    }

    log.Clear();
    EXPECT_FALSE(OutputFile::WriteWhole("screenshot", "/dev/full", "PNG bytes"));
    ASSERT_EQ(Errors(log).size(), 1u);
    EXPECT_NE(Errors(log)[0].find("the screenshot file '/dev/full'"), std::string::npos) << Errors(log)[0];

    log.Clear();
    // The parent folders do not exist. The expected "No such file or directory" shows that writing
    // does not create them.
    const std::string missing = (TempDir() / "no" / "such" / "folder.png").string();
    EXPECT_FALSE(OutputFile::WriteWhole("screenshot", missing, "PNG bytes"));
    ASSERT_EQ(Errors(log).size(), 1u);
    EXPECT_NE(Errors(log)[0].find("the screenshot file '" + missing + "' cannot be written: No such file or directory"), std::string::npos)
        << Errors(log)[0];
    // Here the constructor itself throws, so a caller that opens a file directly learns of it
    // before writing. WriteWhole, above, turns an open failure into false and an Error.
    EXPECT_THROW(OutputFile("trace", TempDir().string()), std::runtime_error) << "a folder is no output file";
}

// A run whose trace or screenshot is lost exits 1 with an Error naming the file (this program has
// no window back end, so a screenshot is never made; the window tests write real ones).
TEST(OutputFile, ARunThatLosesItsTraceOrScreenshotExits1) {
    const std::string save = (TempDir() / "save").string();
    auto run = [&](const std::string& script, int level, const char* frames, std::vector<std::string> extra) {
        // The folder is removed before the consent is answered for it. The other order would wipe
        // out whatever AnswerConsent leaves there.
        fs::remove_all(save); // each run from a fresh save
        tests::AnswerConsent(save);
        std::vector<std::string> args{"--content", kContent, "--save-dir", save, "--headless", "--script",
                                      kContent + "/Scripts/" + script + ".json", "--level", std::to_string(level), "--frames", frames};
        args.insert(args.end(), extra.begin(), extra.end());
        return Tumblewick::App::Run(args);
    };
    struct Case {
        const char* Name;
        std::string Script;
        int Level;
        const char* Frames;
        std::vector<std::string> Extra;
        std::string Error; // in an Error line, or on stderr for a run that cannot start
    };
    const std::string folder = TempDir().string();
    const Case cases[] = {
        {"trace to a full device, lost at its close", "Level1NoInput", 1, "20", {"--trace", "/dev/full"},
         "cannot write the trace file '/dev/full': No space left on device"},
        {"trace to a full device, lost during the run", "Level2PipeSpin", 2, "5000", {"--trace", "/dev/full"},
         "cannot write the trace file '/dev/full': No space left on device"},
        {"screenshot to a full device", "Level1NoInput", 1, "20", {"--screenshot", "/dev/full"},
         "cannot make the screenshot /dev/full: "},
        {"trace that is a folder", "Level1NoInput", 1, "20", {"--trace", folder},
         "the trace file '" + folder + "' cannot be written: Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new capture for each case, so an Error from one case cannot satisfy the search in the
        // next.
        engine::LogCapture log;
        // GoogleTest allows one stderr capture at a time, so the matching GetCapturedStderr must
        // run before the next case starts its own.
        testing::internal::CaptureStderr();
        EXPECT_EQ(run(c.Script, c.Level, c.Frames, c.Extra), ExitStartFailed);
        const std::string err = testing::internal::GetCapturedStderr();
        // Joins stderr and the logged Errors into one text, so the search works whichever way a
        // case reports its failure and a failed check prints both.
        std::string errors = err;
        for (const auto& line : Errors(log)) errors += "\n" + line;
        EXPECT_NE(errors.find(c.Error), std::string::npos) << errors;
        EXPECT_FALSE(log.Contains("screenshot written"));
    }
    // Written in full, the same run exits 0.
    const fs::path trace = TempDir() / "trace.jsonl";
    // The counterpart to the first case: same script, level and frame count, but a writable trace.
    // It shows that the failures above come from the output path and not from the run itself.
    EXPECT_EQ(run("Level1NoInput", 1, "20", {"--trace", trace.string()}), ExitOk);
    EXPECT_NE(Read(trace).find(R"("Seed":1)"), std::string::npos);
}
