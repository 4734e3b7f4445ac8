#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace engine;

namespace {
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
    Log::RemoveListener(token);
    Log::Error("not heard");

    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].Type, LogType::Log);
    EXPECT_EQ(heard[1].Type, LogType::Warning);
    EXPECT_EQ(heard[2].Type, LogType::Error);
    EXPECT_FALSE(heard[2].Stack.empty()); // errors carry the writer's stack
    EXPECT_EQ(heard[3].Type, LogType::Exception);
    EXPECT_NE(heard[3].Condition.find("std::runtime_error: oops"), std::string::npos);
    EXPECT_EQ(static_cast<int>(LogType::Error), 0);
    EXPECT_EQ(static_cast<int>(LogType::Exception), 4);
    EXPECT_EQ(capture.Count(LogType::Error), 2u); // the sink still got the last one
}

TEST(EngineLog, ListenersRunOnTheWritingThread) {
    LogCapture capture;
    std::atomic<int> calls{0};
    std::thread::id seen;
    auto token = Log::AddListener([&](const std::string&, const std::string&, LogType) {
        seen = std::this_thread::get_id();
        ++calls;
    });
    std::thread writer([] { Log::Error("from a worker"); });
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
    auto bad = Log::AddListener([](const std::string&, const std::string&, LogType) { throw std::runtime_error("listener"); });
    auto good = Log::AddListener([&](const std::string&, const std::string&, LogType) { ++second; });
    Log::Info("hello");
    Log::RemoveListener(bad);
    Log::RemoveListener(good);
    EXPECT_EQ(second, 1);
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
        {"ends in \xc2", "ends in \xc2"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeControlCharacters(c.In), c.Out) << c.Out;

    LogCapture capture(/*silenceConsole=*/false);
    ASSERT_TRUE(Log::ConsoleEnabled());
    testing::internal::CaptureStderr();
    Log::Warning("key '\x1b[31mred\x1b[0m'");
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(console, "[Warning] key '\\x1b[31mred\\x1b[0m'\n");
    EXPECT_EQ(capture.Conditions(LogType::Warning), (std::vector<std::string>{"key '\x1b[31mred\x1b[0m'"})); // other sinks get the text as is
}
