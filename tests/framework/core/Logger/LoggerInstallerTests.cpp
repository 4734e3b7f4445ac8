/*
 * Follows the logger through a container's start: the installer binds its settings, the bus
 * installer binds the bus, and only Start hands both to the static logger. An error logged before
 * that is held and comes out at the start, while later texts are filtered by the authored level
 * and errors are announced on the resolved bus.
 */
#include "framework/core/Logger/LoggerInstaller.h"

#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "framework/core/EventBus/EventBusInstaller.h"
#include "framework/core/Logger/Events/ErrorLoggedEvent.h"
#include "framework/core/Logger/HKLogger.h"
#include "tests/support/TaskTestContext.h"

#include <gtest/gtest.h>

using namespace Hearthkit::Logger;
using Hearthkit::EventBus::IEventBus;
using Hearthkit::EventBus::IEventListener;

namespace {

struct ErrorRecorder : IEventListener<Events::ErrorLoggedEvent> {
    std::vector<std::string> Messages;
    engine::Task<> OnEvent(Events::ErrorLoggedEvent e) override {
        Messages.push_back(e.Message);
        return engine::Task<>::Completed();
    }
};

} // namespace

TEST(LoggerInstaller, StartingTheContainerSetsUpTheLoggerWithTheAuthoredSettingsAndTheBus) {
    engine::testing::TaskTestContext runtime;
    engine::LogCapture log;
    // Clears whatever an earlier test left in the static logger before holding begins.
    HKLogger::SetSettings(nullptr, nullptr);
    HKLogger::HoldUntilSettings(); // as at process start

    auto container = engine::di::Container::Create();
    LoggerInstaller installer;
    installer.Settings->LogLevel = LogLevel::Error;
    installer.Install(*container);
    // The bus may be bound after the logger installer has run, because the logger is not set up
    // until Start.
    Hearthkit::EventBus::EventBusInstaller().Install(*container);

    HKLogger::Error("before start");
    EXPECT_TRUE(log.Messages().empty()); // not configured until the container starts: held

    container->Start(); // the non-lazy settings binding runs the callback
    // The container hands out the installer's own settings object, not a copy.
    EXPECT_EQ(container->Resolve<LoggerSettings>(), installer.Settings);
    auto recorder = std::make_shared<ErrorRecorder>();
    container->Resolve<IEventBus>()->AddListener<Events::ErrorLoggedEvent>(recorder);

    // The held error came out at the start, through the authored level; it was not announced.
    EXPECT_EQ(log.Conditions(engine::LogType::Error), std::vector<std::string>{"before start"});

    HKLogger::Warning("dropped");
    HKLogger::Error("kept");
    EXPECT_EQ(log.Conditions(engine::LogType::Error), (std::vector<std::string>{"before start", "kept"}));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
    EXPECT_EQ(recorder->Messages, std::vector<std::string>{"kept"});
    // Otherwise the logger would keep this container's settings and bus after the test.
    HKLogger::SetSettings(nullptr, nullptr);
}
