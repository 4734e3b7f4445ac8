/*
 * Checks where a text given to the static logger ends up: held back, written to the engine log,
 * announced on the event bus, or dropped. The fixture registers one listener on a bus and captures
 * the engine log, so each test can compare what was written with what was announced. Settings and
 * bus are installed together by Configure; holding has to be started explicitly with
 * HoldUntilSettings after the old settings are cleared. The last tests log from several threads,
 * while settings arrive or listeners come and go.
 */
#include "framework/core/Logger/HKLogger.h"

#include "engine/log/Log.h"
#include "engine/tasks/Tasks.h"
#include "framework/core/EventBus/EventBus.h"
#include "framework/core/Logger/Events/ErrorLoggedEvent.h"
#include "framework/core/Logger/Events/WarningLoggedEvent.h"
#include "tests/support/TaskTestContext.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

using namespace Hearthkit::Logger;
using namespace Hearthkit::Logger::Events;
using Hearthkit::EventBus::IEventListener;
using engine::LogType;
using engine::Task;

namespace {

// Records the announced texts and the thread each arrived on.
struct Announcements : IEventListener<WarningLoggedEvent>, IEventListener<ErrorLoggedEvent> {
    // Guards the lists and LastThread, since OnEvent runs on whichever thread logged and two of
    // them can arrive at once.
    std::mutex Mutex;
    std::vector<std::string> Warnings, Errors;
    std::thread::id LastThread;
    bool FailErrors = false;

    Task<> OnEvent(WarningLoggedEvent e) override {
        std::lock_guard lock(Mutex);
        Warnings.push_back(e.Message);
        return Task<>::Completed();
    }
    Task<> OnEvent(ErrorLoggedEvent e) override {
        std::lock_guard lock(Mutex);
        Errors.push_back(e.Message);
        LastThread = std::this_thread::get_id();
        // The text is already recorded at this point, so a test can see the event arrive even
        // though its task fails. The failure travels inside the returned task and is not thrown at
        // the caller.
        if (FailErrors) return Task<>::FromException(std::make_exception_ptr(std::runtime_error("reporter down")));
        return Task<>::Completed();
    }
};

struct LoggerTest : ::testing::Test {
    engine::testing::TaskTestContext Runtime;
    engine::LogCapture Log;
    std::shared_ptr<Hearthkit::EventBus::EventBus> Bus = std::make_shared<Hearthkit::EventBus::EventBus>();
    std::shared_ptr<Announcements> Heard = std::make_shared<Announcements>();

    // The listener handles two event types and has to be registered once for each of them.
    LoggerTest() {
        Bus->AddListener<WarningLoggedEvent>(Heard);
        Bus->AddListener<ErrorLoggedEvent>(Heard);
    }
    // The logger is static and outlives the fixture. Without this reset the next test would start
    // with the settings and bus of this one.
    ~LoggerTest() override { HKLogger::SetSettings(nullptr, nullptr); }

    // Installs a fresh settings object on each call but the same bus, so Heard stays registered
    // when a test changes the level several times.
    void Configure(LogLevel level) {
        auto settings = std::make_shared<LoggerSettings>();
        settings->LogLevel = level;
        HKLogger::SetSettings(settings, Bus);
    }
    void LogAll() {
        HKLogger::Verbose("verbose");
        HKLogger::Info("info");
        HKLogger::Warning("warning");
        HKLogger::Error("error");
    }
    std::vector<std::string> Written() {
        std::vector<std::string> out;
        // Joins the engine's type name and the text. Verbose and Info both come out as "Log:", so
        // a test that must tell them apart has to look at the message's Severity.
        for (const auto& m : Log.Messages()) out.push_back(std::string(engine::ToString(m.Type)) + ":" + m.Condition);
        return out;
    }
};

} // namespace

// Texts logged before the settings are kept back, then written in order through the level of the
// settings that arrive; they are never announced (there was no bus when they were logged).
TEST_F(LoggerTest, TextsBeforeTheSettingsAreHeldAndWrittenInOrderThroughTheirLevel) {
    struct Case {
        const char* Name;
        std::optional<LogLevel> Settings; // none: the boot fails first and the texts are written as they are
        std::vector<std::string> Written;
    };
    const Case cases[] = {
        {"settings at Verbose", LogLevel::Verbose, {"Log:verbose", "Log:info", "Warning:warning", "Error:error"}},
        {"settings at Warning", LogLevel::Warning, {"Warning:warning", "Error:error"}},
        {"no settings", std::nullopt, {"Log:verbose", "Log:info", "Warning:warning", "Error:error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The settings of the previous case have to go before holding starts, otherwise they would
        // still be in force and the texts would be written at once.
        HKLogger::SetSettings(nullptr, nullptr);
        HKLogger::HoldUntilSettings();
        Log.Clear();
        LogAll();
        EXPECT_TRUE(Log.Messages().empty()) << "held, not yet written";
        if (c.Settings)
            Configure(*c.Settings);
        else
            HKLogger::WriteHeldLines();
        EXPECT_EQ(Written(), c.Written);
        EXPECT_TRUE(Heard->Errors.empty());
        EXPECT_TRUE(Heard->Warnings.empty());
        // The held texts are used up when they are written, so this second call must add nothing
        // in either branch.
        HKLogger::WriteHeldLines();
        EXPECT_EQ(Written(), c.Written) << "written once";
    }
    // Verbose and Info keep their own severity when they come out late.
    HKLogger::SetSettings(nullptr, nullptr);
    HKLogger::HoldUntilSettings();
    Log.Clear();
    HKLogger::Verbose("late verbose");
    Configure(LogLevel::Verbose);
    ASSERT_EQ(Log.Messages().size(), 1u);
    EXPECT_EQ(Log.Messages()[0].Severity, engine::LogSeverity::Verbose);
}

TEST_F(LoggerTest, AnExceptionBeforeTheSettingsWritesTheHeldTextsFirst) {
    HKLogger::SetSettings(nullptr, nullptr);
    HKLogger::HoldUntilSettings();
    HKLogger::Warning("a row outside its block");
    HKLogger::Verbose("reading the levels");
    // An exception does not wait for the settings: it first writes what is held, in the order
    // logged and without a level, and then itself. That gives warning, verbose text and exception,
    // three lines in all.
    HKLogger::Exception(std::runtime_error("early"));
    HKLogger::Error("after the failure");
    // Still three, because the error logged after the exception is held again until Configure
    // below.
    ASSERT_EQ(Written().size(), 3u);
    EXPECT_EQ(Written()[0], "Warning:a row outside its block");
    EXPECT_EQ(Written()[1], "Log:reading the levels");
    EXPECT_NE(Written()[2].find("Exception:std::runtime_error: early"), std::string::npos);
    Configure(LogLevel::Verbose);
    EXPECT_EQ(Written().back(), "Error:after the failure");
    // The early warning was used up when the exception wrote it, so the arriving settings do not
    // write it a second time.
    EXPECT_EQ(Log.Count(LogType::Warning), 1u);
}

TEST_F(LoggerTest, HeldTextsAreBoundedAndTheRestCounted) {
    HKLogger::SetSettings(nullptr, nullptr);
    HKLogger::HoldUntilSettings();
    // Logs three texts more than the limit. The first MaxHeldLines are kept, the last three are
    // only counted, and one closing warning reports the count, which makes MaxHeldLines + 1 lines.
    for (std::size_t i = 0; i < HKLogger::MaxHeldLines + 3; ++i) HKLogger::Info("line " + std::to_string(i));
    Configure(LogLevel::Verbose);
    const auto written = Written();
    ASSERT_EQ(written.size(), HKLogger::MaxHeldLines + 1);
    EXPECT_EQ(written.front(), "Log:line 0");
    EXPECT_EQ(written[HKLogger::MaxHeldLines - 1], "Log:line " + std::to_string(HKLogger::MaxHeldLines - 1));
    EXPECT_EQ(written.back(), "Warning:3 more log lines from before the logger's settings were not kept");
}

// Once the settings have been installed, a logger whose settings are taken away again drops its
// texts; only Exception writes.
TEST_F(LoggerTest, WithoutSettingsAfterTheFirstOnlyExceptionWrites) {
    // Installing settings once ends the holding. Clearing them on the next line does not start it
    // again, because that takes a call to HoldUntilSettings.
    Configure(LogLevel::Verbose);
    HKLogger::SetSettings(nullptr, nullptr);
    Log.Clear();
    LogAll();
    EXPECT_TRUE(Log.Messages().empty());
    EXPECT_TRUE(Heard->Errors.empty());
    EXPECT_TRUE(Heard->Warnings.empty());
    Configure(LogLevel::Verbose);
    EXPECT_TRUE(Log.Messages().empty()) << "nothing was held";

    HKLogger::SetSettings(nullptr, nullptr);
    HKLogger::Exception(std::runtime_error("early"));
    ASSERT_EQ(Log.Count(LogType::Exception), 1u);
    EXPECT_TRUE(Log.Contains(LogType::Exception, "early"));
}

// Texts logged on other threads while the settings arrive are each written exactly once.
TEST_F(LoggerTest, TextsLoggedWhileTheSettingsArriveAreWrittenOnce) {
    HKLogger::SetSettings(nullptr, nullptr);
    HKLogger::HoldUntilSettings();
    // Held texts count towards MaxHeldLines, and those beyond it are replaced by one warning. A
    // larger number here could therefore break the exact count below if the writers get far ahead
    // of Configure.
    constexpr int PerThread = 500;
    std::atomic<bool> go{false};
    std::vector<std::thread> writers;
    for (int t = 0; t < 2; ++t)
        writers.emplace_back([&go, t] {
            while (!go.load()) std::this_thread::yield();
            // Appended, not concatenated: GCC 12's Release build misreads the concatenation as an overlapping copy.
            for (int i = 0; i < PerThread; ++i) {
                std::string text = "t";
                text += std::to_string(t);
                text += ' ';
                text += std::to_string(i);
                HKLogger::Info(text);
            }
        });
    // Releases both writers just before the settings are installed, so some texts may be held and
    // others written directly. The test must pass however the two mix.
    go = true;
    Configure(LogLevel::Verbose);
    for (auto& writer : writers) writer.join();
    const auto written = Written();
    // Two threads with 500 texts each make 1000 lines. A lost text would lower the count and one
    // written twice would raise it.
    EXPECT_EQ(written.size(), 2u * PerThread);
    for (int t = 0; t < 2; ++t) {
        // Each thread's texts in its own order.
        int next = 0;
        const std::string prefix = "Log:t" + std::to_string(t) + " ";
        for (const auto& line : written) {
            // Searching backwards from position 0 can only match at the start of the line, so this
            // is a prefix test. The lines of the two threads may interleave, but within one prefix
            // the numbers must run 0, 1, 2 without a gap.
            if (line.rfind(prefix, 0) == 0) {
                EXPECT_EQ(line, prefix + std::to_string(next++));
            }
        }
        EXPECT_EQ(next, PerThread);
    }
}

TEST_F(LoggerTest, TheLevelFiltersWritesButNeverTheAnnouncements) {
    struct Case {
        LogLevel Level;
        std::vector<std::string> Written;
    };
    const Case cases[] = {
        {LoggerSettings().LogLevel, {"Log:verbose", "Log:info", "Warning:warning", "Error:error"}}, // default Verbose
        {LogLevel::Info, {"Log:info", "Warning:warning", "Error:error"}},
        {LogLevel::Warning, {"Warning:warning", "Error:error"}},
        {LogLevel::Error, {"Error:error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Level));
        // The log capture and both lists keep growing until cleared, so each case has to begin
        // with all three empty.
        Log.Clear();
        Heard->Warnings.clear();
        Heard->Errors.clear();
        Configure(c.Level);
        LogAll();
        EXPECT_EQ(Written(), c.Written);
        // Expected in every case, even at level Error, where the warning itself is not written to
        // the log.
        EXPECT_EQ(Heard->Warnings, std::vector<std::string>{"warning"});
        EXPECT_EQ(Heard->Errors, std::vector<std::string>{"error"});
    }
}

// Error is the strictest level used in these tests, and the exception still passes it.
TEST_F(LoggerTest, ExceptionAlwaysWritesAndAnnouncesNothing) {
    Configure(LogLevel::Error);
    HKLogger::Exception(std::runtime_error("broken"));
    EXPECT_EQ(Log.Count(LogType::Exception), 1u);
    EXPECT_TRUE(Heard->Errors.empty());
    EXPECT_TRUE(Heard->Warnings.empty());
}

TEST_F(LoggerTest, AFailingListenerShowsOnlyAsAnUnobservedFailure) {
    Configure(LogLevel::Verbose);
    Heard->FailErrors = true;
    std::vector<std::string> unobserved;
    auto token = engine::TaskScheduler::AddUnobservedTaskExceptionHandler(
        [&](const void*, engine::UnobservedTaskExceptionEventArgs& args) { unobserved.push_back(args.Exception->what()); });
    // Failures left over from earlier tests are reported now and then cleared from the list, so
    // that the count of one below belongs to this test alone.
    engine::TaskScheduler::ReportUnobserved();
    unobserved.clear();

    // The listener's failed task must not come back to the code that logged, and the error must
    // still be written.
    EXPECT_NO_THROW(HKLogger::Error("x"));
    EXPECT_TRUE(Log.Contains(LogType::Error, "x"));
    // The abandoned failure reaches the handler only when the scheduler is told to report.
    engine::TaskScheduler::ReportUnobserved();
    ASSERT_EQ(unobserved.size(), 1u);
    EXPECT_NE(unobserved[0].find("reporter down"), std::string::npos);
    engine::TaskScheduler::RemoveUnobservedTaskExceptionHandler(token);
}

TEST_F(LoggerTest, AnErrorOnAnotherThreadIsAnnouncedOnThatThread) {
    Configure(LogLevel::Verbose);
    std::thread::id worker;
    std::thread t([&] {
        worker = std::this_thread::get_id();
        HKLogger::Error("off the main thread");
    });
    t.join();
    // Reading without the lock is fine here, as the join has already ordered the worker's writes
    // before this line.
    EXPECT_EQ(Heard->Errors, std::vector<std::string>{"off the main thread"});
    EXPECT_EQ(Heard->LastThread, worker);
}

// Errors on two threads while the main thread adds and removes listeners (run under TSan).
TEST_F(LoggerTest, ErrorsOnTwoThreadsAgainstListenerChurn) {
    Configure(LogLevel::Error);
    constexpr int kErrors = 300;
    std::atomic<bool> go{false};
    auto logger = [&] {
        while (!go.load()) std::this_thread::yield();
        for (int i = 0; i < kErrors; ++i) HKLogger::Error("e");
    };
    std::thread a(logger), b(logger);
    go = true;
    for (int i = 0; i < 200; ++i) {
        auto extra = std::make_shared<Announcements>();
        Bus->AddListener<ErrorLoggedEvent>(extra);
        // Extras with an odd index are removed again and those with an even index are left
        // registered, so the listener list both grows and shrinks while the errors are dispatched.
        if (i % 2) Bus->RemoveListener<ErrorLoggedEvent>(extra);
    }
    a.join();
    b.join();
    std::lock_guard lock(Heard->Mutex);
    // Heard stays registered the whole time, so it must receive all 600 errors (2 threads with 300
    // each) whatever happens to the other listeners.
    EXPECT_EQ(Heard->Errors.size(), 2u * kErrors);
    EXPECT_EQ(Log.Count(LogType::Error), 2u * kErrors);
}
