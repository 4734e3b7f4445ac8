/*
 * Writes messages through the static Log and checks what reaches its three kinds of output:
 * listeners, a LogCapture, and the console on standard error. Listeners get each message with its
 * type and stack on the thread that wrote it, LogCapture keeps the text as written, and the
 * console adds a tag, escapes control characters and applies a level. Listeners and the console
 * level are state shared by the whole process, so each test removes its listeners and puts the
 * level back. A LogCapture is created before the first write, since it is what the later checks
 * read.
 */
#include "engine/log/Log.h"

#include "engine/base/Exceptions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace engine;

namespace {
// One callback's arguments, kept by value because the listener receives its strings by reference
// and the checks run after the call has returned.
struct Heard {
    std::string Condition;
    std::string Stack;
    LogType Type;
    std::thread::id Thread;
};
} // namespace

TEST(EngineLog, ReportsEveryMessageWithTypeAndStackToListeners) {
    LogCapture capture;
    std::vector<Heard> heard;
    auto token = Log::AddListener([&](const std::string& c, const std::string& s, LogType t) {
        heard.push_back({c, s, t, std::this_thread::get_id()});
    });
    Log::Info("info");
    Log::Warning("warning");
    Log::Error("error");
    Log::Exception(std::runtime_error("oops"));
    // The lambda refers to the local vector, so it has to be unregistered before that vector goes
    // away. The next write then shows that removal takes effect at once.
    Log::RemoveListener(token);
    Log::Error("not heard");

    // Four of the five writes are heard. The assert ends the test here if some are missing, before
    // the indexing below could run past the end.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].Type, LogType::Log);
    EXPECT_EQ(heard[1].Type, LogType::Warning);
    EXPECT_EQ(heard[2].Type, LogType::Error);
    EXPECT_FALSE(heard[2].Stack.empty()); // errors carry the writer's stack
    EXPECT_EQ(heard[3].Type, LogType::Exception);
    EXPECT_NE(heard[3].Condition.find("std::runtime_error: oops"), std::string::npos);
    // Pins the numeric values as well as the names, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(LogType::Error), 0);
    EXPECT_EQ(static_cast<int>(LogType::Exception), 4);
    EXPECT_EQ(capture.Count(LogType::Error), 2u); // the sink still got the last one
}

TEST(EngineLog, ListenersRunOnTheWritingThread) {
    LogCapture capture;
    std::atomic<int> calls{0};
    // A plain variable is enough: the worker writes it and this thread reads it only after join,
    // which orders the two.
    std::thread::id seen;
    auto token = Log::AddListener([&](const std::string&, const std::string&, LogType) {
        seen = std::this_thread::get_id();
        ++calls;
    });
    std::thread writer([] { Log::Error("from a worker"); });
    // The id has to be taken before join, because a joined thread object no longer reports the id
    // of the thread it ran.
    auto writerId = writer.get_id();
    writer.join();
    Log::RemoveListener(token);
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(seen, writerId);
}

TEST(EngineLog, AMessageWrittenInsideAListenerIsWrittenButNotReportedAgain) {
    LogCapture capture;
    int calls = 0;
    auto token = Log::AddListener([&](const std::string& condition, const std::string&, LogType type) {
        ++calls;
        // For "original" the listener runs once and writes "echo of original". That second message
        // reaches the capture but calls no listener, so calls stays at 1.
        if (type == LogType::Error) Log::Error("echo of " + condition); // would loop without the rule
    });
    Log::Error("original");
    Log::RemoveListener(token);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(capture.Conditions(LogType::Error), (std::vector<std::string>{"original", "echo of original"}));
}

TEST(EngineLog, AFailingListenerDoesNotStopTheOthersOrReachTheLog) {
    LogCapture capture;
    int second = 0;
    // Throws on each message it is given. Log::Info must still return normally, or the two
    // removals below would not run.
    auto bad = Log::AddListener([](const std::string&, const std::string&, LogType) { throw std::runtime_error("listener"); });
    auto good = Log::AddListener([&](const std::string&, const std::string&, LogType) { ++second; });
    Log::Info("hello");
    Log::RemoveListener(bad);
    Log::RemoveListener(good);
    EXPECT_EQ(second, 1);
    // Just "hello" is there: the listener's exception adds no message of its own.
    EXPECT_EQ(capture.Messages().size(), 1u);
}

TEST(EngineLog, TheConsoleEscapesControlCharactersFromContent) {
    struct Case {
        std::string In, Out;
    };
    const Case cases[] = {
        {"plain text, tabs\tand\nlines", "plain text, tabs\tand\nlines"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {std::string("nul\0cut", 7), "nul\\x00cut"},
        {"back\rspace\b del\x7f", "back\\x0dspace\\x08 del\\x7f"},
        {"csi \xc2\x9b" "31m, next line \xc2\x85", "csi \\u009b31m, next line \\u0085"},
        {"caf\xc3\xa9 \xc2\xa0 \xe2\x80\x94", "caf\xc3\xa9 \xc2\xa0 \xe2\x80\x94"}, // other UTF-8 stays
        {"\xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf \xed\x9f\xbf", "\xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf \xed\x9f\xbf"}, // edges that are valid
        // Bytes that are not well-formed UTF-8, each written as its own escape.
        {"ends in \xc2", "ends in \\xc2"},
        {"stray \x80\xbf continuation", "stray \\x80\\xbf continuation"},
        {"overlong \xc0\xaf \xc1\xbf \xe0\x80\xaf \xf0\x80\x80\xaf", "overlong \\xc0\\xaf \\xc1\\xbf \\xe0\\x80\\xaf \\xf0\\x80\\x80\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"past the last \xf4\x90\x80\x80 \xf5\x80 \xfe\xff", "past the last \\xf4\\x90\\x80\\x80 \\xf5\\x80 \\xfe\\xff"},
        {"cut \xe2\x80x and \xf0\x9f\x98", "cut \\xe2\\x80x and \\xf0\\x9f\\x98"},
        {"cut C1 \xc2\x1b[", "cut C1 \\xc2\\x1b["},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeControlCharacters(c.In), c.Out) << c.Out;

    LogCapture capture(/*silenceConsole=*/false);
    // With the console off, the captured text would be empty for a reason unrelated to escaping.
    ASSERT_TRUE(Log::ConsoleEnabled());
    testing::internal::CaptureStderr();
    Log::Warning("key '\x1b[31mred\x1b[0m'");
    // Ends the redirection begun by CaptureStderr. The two calls must come in pairs, with the
    // writes between them.
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(console, "[Warning] key '\\x1b[31mred\\x1b[0m'\n");
    EXPECT_EQ(capture.Conditions(LogType::Warning), (std::vector<std::string>{"key '\x1b[31mred\x1b[0m'"})); // other sinks get the text as is
}

TEST(EngineLog, TheConsoleTagsEachLineWithItsLevelAndHidesThoseBelowItsLevel) {
    LogCapture capture(/*silenceConsole=*/false);
    // The level belongs to Log and not to this test, so it is remembered here and restored in the
    // last line.
    const LogSeverity before = Log::ConsoleLevel();
    struct Case {
        LogSeverity Level;
        std::string Console;
    };
    const Case cases[] = {
        {LogSeverity::Verbose, "[Verbose] v\n[Info] i\n[Warning] w\n[Error] e\n"},
        {LogSeverity::Info, "[Info] i\n[Warning] w\n[Error] e\n"},
        {LogSeverity::Warning, "[Warning] w\n[Error] e\n"},
        {LogSeverity::Error, "[Error] e\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.Level));
        // Empties the capture so that indexes 0 to 3 below mean this row's four messages.
        capture.Clear();
        // At Warning, for instance, "v" and "i" stay off the console and two lines remain, yet the
        // capture still holds four messages.
        Log::SetConsoleLevel(c.Level);
        testing::internal::CaptureStderr();
        Log::Verbose("v");
        Log::Info("i");
        Log::Warning("w");
        Log::Error("e");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.Console);
        // The other sinks get every message; Verbose and Info are of one kind.
        const auto messages = capture.Messages();
        ASSERT_EQ(messages.size(), 4u);
        EXPECT_EQ(messages[0].Type, LogType::Log);
        EXPECT_EQ(messages[0].Severity, LogSeverity::Verbose);
        EXPECT_EQ(messages[1].Type, LogType::Log);
        EXPECT_EQ(messages[1].Severity, LogSeverity::Info);
        EXPECT_STREQ(Tag(messages[3]), "Error");
    }
    // No level hides an exception.
    testing::internal::CaptureStderr();
    Log::Exception(std::runtime_error("boom"));
    // A search from the end limited to position 0 is a test for a prefix, so text may follow the
    // first line. The level is still Error here, left by the last row.
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("[Exception] std::runtime_error: boom\n", 0), 0u);
    Log::SetConsoleLevel(before);
}

// A failure that wraps its cause keeps its own message and is logged with the cause after it.
TEST(EngineLog, AnExceptionIsLoggedWithTheChainOfItsCauses) {
    LogCapture capture;
    // The chain is built from the innermost cause outwards, since each exception takes its
    // finished cause as a constructor argument.
    const auto file = std::make_exception_ptr(std::runtime_error("Scenes/Game.json: $.Objects[0]: invalid JSON"));
    const auto load = std::make_exception_ptr(InvalidOperationException("Failed to load asset Game", file));
    const Exception outer("Failed to load scene ´Game´", load);
    EXPECT_STREQ(outer.what(), "Failed to load scene ´Game´");
    // Equal exception pointers refer to the same exception object, so the cause is handed on and
    // not rebuilt.
    EXPECT_EQ(outer.InnerException(), load);
    Log::Exception(outer);
    EXPECT_EQ(capture.Conditions(LogType::Exception),
              std::vector<std::string>{"engine::Exception: Failed to load scene ´Game´ ---> engine::InvalidOperationException: Failed to "
                                       "load asset Game ---> std::runtime_error: Scenes/Game.json: $.Objects[0]: invalid JSON"});
    // Without a cause there is no arrow, just the type and the message.
    EXPECT_EQ(DescribeException(std::make_exception_ptr(Exception("alone"))), "engine::Exception: alone");
}
