/*
 * Tests the hooks that feed the engine's log messages and unobserved task failures back into the
 * logger. An error written to the engine log comes back as a second error holding its stack trace,
 * which the logger announces on the bus; an exception comes back as a new exception and is not
 * announced. The echo is not echoed again. The fixtures configure the logger first and create the
 * hooks afterwards, either as a plain object or as a component in a running player.
 */
#include "framework/core/Utils/AppLifecycleEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/log/Log.h"
#include "engine/tasks/Tasks.h"
#include "framework/core/EventBus/EventBus.h"
#include "framework/core/Logger/Events/ErrorLoggedEvent.h"
#include "framework/core/Logger/HKLogger.h"
#include "tests/support/TaskTestContext.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <thread>

using namespace Hearthkit::Logger;
using Hearthkit::EventBus::IEventListener;
using Hearthkit::Utils::AppLifecycleEvents;
using engine::LogType;

namespace Hearthkit::Utils {
// Calls the log handler directly, without the engine log in between, so a test can choose the
// exact arguments and see an exception that the handler throws.
struct AppLifecycleEventsAccess {
    static void Receive(const std::string& condition, const std::string& stacktrace, LogType type) {
        AppLifecycleEvents::LogMessageReceived(condition, stacktrace, type);
    }
};
} // namespace Hearthkit::Utils

namespace {

struct Errors : IEventListener<Events::ErrorLoggedEvent> {
    std::mutex Mutex;
    std::vector<std::string> Messages;
    std::vector<std::thread::id> Threads;
    engine::Task<> OnEvent(Events::ErrorLoggedEvent e) override {
        // Errors may be announced on a worker thread, and the two lists have to stay in step:
        // entry i of Threads belongs to entry i of Messages.
        std::lock_guard lock(Mutex);
        Messages.push_back(e.Message);
        Threads.push_back(std::this_thread::get_id());
        return engine::Task<>::Completed();
    }
};

// A configured logger and bus with an error listener, and the hooks created as the container does.
struct HooksTest : ::testing::Test {
    engine::LogCapture Log;
    std::shared_ptr<Hearthkit::EventBus::EventBus> Bus = std::make_shared<Hearthkit::EventBus::EventBus>();
    std::shared_ptr<Errors> Heard = std::make_shared<Errors>();

    HooksTest() {
        Bus->AddListener<Events::ErrorLoggedEvent>(Heard);
        // Default settings let every level through, so no echo is lost to the filter.
        HKLogger::SetSettings(std::make_shared<LoggerSettings>(), Bus);
    }
    // The logger is static, so it has to let go of this test's bus.
    ~HooksTest() override { HKLogger::SetSettings(nullptr, nullptr); }
};

// The base fixture is built first, so the logger is ready before the hooks exist. Destruction runs
// the other way round: Hooks goes first, then Runtime, and the logger is cleared last.
struct DetachedHooks : HooksTest {
    engine::testing::TaskTestContext Runtime;
    std::shared_ptr<AppLifecycleEvents> Hooks = std::make_shared<AppLifecycleEvents>();
};

} // namespace

TEST_F(DetachedHooks, OwnErrorGivesTheStackTraceEventFirstThenTheText) {
    // The logger writes to the engine log before it announces. The hooks react during that write
    // and announce the stack trace, so "own error" is heard second although it was logged first.
    HKLogger::Error("own error");
    ASSERT_EQ(Heard->Messages.size(), 2u);
    EXPECT_NE(Heard->Messages[0], "own error"); // the echo's stack trace
    EXPECT_FALSE(Heard->Messages[0].empty());
    EXPECT_EQ(Heard->Messages[1], "own error");
    // The log holds the text and one echo. A third entry would mean that the echo had been fed
    // back too.
    EXPECT_EQ(Log.Conditions(LogType::Error), (std::vector<std::string>{"own error", Heard->Messages[0]}));
}

TEST_F(DetachedHooks, EngineErrorsReachTheLoggerAsTheirStackTraceAlone) {
    engine::Log::Write(LogType::Error, "engine condition", "engine stack");
    // The condition text is not passed on; listeners hear only the stack trace.
    EXPECT_EQ(Heard->Messages, std::vector<std::string>{"engine stack"});

    // An empty stack trace is replaced by the one captured in the handler.
    Heard->Messages.clear();
    Hearthkit::Utils::AppLifecycleEventsAccess::Receive("condition", "", LogType::Error);
    ASSERT_EQ(Heard->Messages.size(), 1u);
    EXPECT_FALSE(Heard->Messages[0].empty());
    // The replacement is a real stack trace and not the condition text.
    EXPECT_EQ(Heard->Messages[0].find("condition"), std::string::npos);
}

TEST_F(DetachedHooks, AssertsWarningsAndPlainMessagesAreNotFedBack) {
    engine::Log::Assert("assert");
    engine::Log::Warning("warning");
    engine::Log::Info("info");
    EXPECT_TRUE(Heard->Messages.empty());
    EXPECT_EQ(Log.Messages().size(), 3u); // only the engine's own three
}

TEST_F(DetachedHooks, ExceptionsComeBackAsANewExceptionCarryingTheStackTrace) {
    engine::Log::Write(LogType::Exception, "lost condition", "reported stack");
    auto written = Log.Conditions(LogType::Exception);
    // The reported exception and one new one. The new one must not come back a third time.
    ASSERT_EQ(written.size(), 2u);
    EXPECT_NE(written[1].find("reported stack"), std::string::npos);
    EXPECT_EQ(written[1].find("lost condition"), std::string::npos);
    EXPECT_TRUE(Heard->Messages.empty()); // the exception path dispatches nothing
}

TEST_F(DetachedHooks, AnUnknownLogTypeFailsInsideTheHandlerOnly) {
    const auto odd = static_cast<LogType>(9);
    try {
        // Called directly, the handler's exception reaches the test, so its parameter name and
        // value can be checked.
        Hearthkit::Utils::AppLifecycleEventsAccess::Receive("odd", "stack", odd);
        ADD_FAILURE() << "no exception";
    } catch (const engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "logType");
        EXPECT_EQ(e.ActualValue(), "9");
    }
    EXPECT_NO_THROW(engine::Log::Write(odd, "odd", "stack")); // the engine's log catches it
    EXPECT_TRUE(Heard->Messages.empty());
}

TEST_F(DetachedHooks, UnobservedTaskFailuresReachTheLoggerOnTheReportingThread) {
    // Reporting writes to the log through the hooks, so it has to come before the Clear.
    engine::TaskScheduler::ReportUnobserved(); // earlier leftovers
    Log.Clear();
    std::thread cleanup([] {
        engine::Forget(engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("nobody awaited"))));
        // Reporting on the worker makes the hooks handle the failure there, away from the main
        // thread.
        engine::TaskScheduler::ReportUnobserved();
    });
    cleanup.join();
    auto written = Log.Conditions(LogType::Exception);
    ASSERT_EQ(written.size(), 2u); // the aggregate error, then its echo
    EXPECT_NE(written[0].find("AggregateException"), std::string::npos);
    EXPECT_NE(written[0].find("nobody awaited"), std::string::npos);
    EXPECT_TRUE(Heard->Messages.empty());
}

TEST_F(DetachedHooks, AnErrorOnAnotherThreadIsAnnouncedOnThatThread) {
    std::thread::id worker;
    std::thread t([&] {
        worker = std::this_thread::get_id();
        engine::Log::Error("worker error");
    });
    t.join();
    std::lock_guard lock(Heard->Mutex);
    // One message, since the error went straight to the engine log: only its echo is announced,
    // not a text of the logger's own.
    ASSERT_EQ(Heard->Messages.size(), 1u);
    EXPECT_EQ(Heard->Threads[0], worker);
}

TEST_F(DetachedHooks, DestroyedHooksNoLongerFeedTheLogger) {
    // Releases the fixture's reference, so the hooks are destroyed here while the logger and its
    // bus stay configured. Silence from now on is therefore due to the missing hooks.
    Hooks.reset();
    engine::Log::Error("after destruction");
    engine::Forget(engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("dropped"))));
    engine::TaskScheduler::ReportUnobserved();
    EXPECT_TRUE(Heard->Messages.empty());
    // With the hooks gone, the unobserved failure is no longer turned into a log entry either.
    EXPECT_EQ(Log.Count(LogType::Exception), 0u);
}

// Uses the plain fixture because DetachedHooks would bring a second set of hooks, which would feed
// each error twice and spoil the counts.
TEST_F(HooksTest, QuitEndsTheFeed) {
    engine::PlayerSettings settings;
    settings.Headless = true;
    engine::Player player(settings);
    player.Scenes().CreateScene("Root");
    auto root = engine::GameObject::Create("Root");
    auto hooks = root->AddComponent<AppLifecycleEvents>();

    engine::Log::Error("while running");
    EXPECT_EQ(Heard->Messages.size(), 1u);

    player.Shutdown(); // OnApplicationQuit
    engine::Log::Error("after quit");
    // The count stays at the one from before the shutdown, although the player and the logger's
    // settings still exist.
    EXPECT_EQ(Heard->Messages.size(), 1u);
}
