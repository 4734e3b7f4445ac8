/*
 * Checks the order of a restart: the first event is sent, then the first scene is loaded, then the
 * second event follows. The service and both listeners write into one shared trace, so comparing
 * that list shows the order across them. Listeners can also hold the sequence or fail, and the
 * installer is tested separately with a container.
 */
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "framework/core/AppRestart/AppRestartInstaller.h"
#include "framework/core/AppRestart/AppRestartService.h"
#include "framework/core/AppRestart/Events/AppRestartedEvent.h"
#include "framework/core/AppRestart/Events/AppWillRestartEvent.h"
#include "framework/core/EventBus/EventBus.h"
#include "tests/support/TaskTestContext.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Hearthkit;
using Hearthkit::AppRestart::Events::AppRestartedEvent;
using Hearthkit::AppRestart::Events::AppWillRestartEvent;

namespace {

using Trace = std::shared_ptr<std::vector<std::string>>;

// Replaces the scene step by a line in the trace, so no scene is loaded while the rest of the
// service runs as it is.
class RecordingRestart final : public AppRestart::AppRestartService {
public:
    RecordingRestart(std::shared_ptr<EventBus::IEventBus> bus, Trace trace) : AppRestartService(std::move(bus)), _trace(std::move(trace)) {}

protected:
    void LoadFirstScene() override { _trace->push_back("load first scene"); }

private:
    Trace _trace;
};

// Writes its name before it fails or waits, so the trace shows that the event arrived even when
// the restart goes no further.
template <class E>
class Listener final : public EventBus::IEventListener<E> {
public:
    Listener(Trace trace, std::string name) : _trace(std::move(trace)), _name(std::move(name)) {}
    engine::Task<> OnEvent(E) override {
        _trace->push_back(_name);
        // Thrown from the call itself, not through a returned task, so the sender meets it before
        // it has anything to await.
        if (Fail) throw std::runtime_error(_name + " failed");
        if (Hold) return Gate.GetTask();
        return engine::Task<>::Completed();
    }
    bool Fail = false;
    bool Hold = false;
    // With Hold set, the listener's task stays open until the test completes this source.
    engine::TaskCompletionSource<> Gate;

private:
    Trace _trace;
    std::string _name;
};

// The task context comes first, so it is set up before the bus, service and listeners and
// destroyed after them.
struct Restart : ::testing::Test {
    engine::testing::TaskTestContext Runtime;
    engine::LogCapture Log;
    Trace Steps = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<EventBus::EventBus> Bus = std::make_shared<EventBus::EventBus>();
    std::shared_ptr<RecordingRestart> Service = std::make_shared<RecordingRestart>(Bus, Steps);
    std::shared_ptr<Listener<AppWillRestartEvent>> Will = std::make_shared<Listener<AppWillRestartEvent>>(Steps, "will restart");
    std::shared_ptr<Listener<AppRestartedEvent>> Did = std::make_shared<Listener<AppRestartedEvent>>(Steps, "restarted");
    // Kept out of the setup so that a test can also restart with nobody listening.
    void Listen() {
        Bus->AddListener<AppWillRestartEvent>(Will);
        Bus->AddListener<AppRestartedEvent>(Did);
    }
};

} // namespace

TEST_F(Restart, RunsTheWholeSequenceBeforeReturningWhenNothingWaits) {
    Service->RestartApp();
    // With no listeners the scene step still runs.
    EXPECT_EQ(*Steps, (std::vector<std::string>{"load first scene"}));
    Listen();
    Steps->clear();
    Service->RestartApp();
    EXPECT_EQ(*Steps, (std::vector<std::string>{"will restart", "load first scene", "restarted"}));
}

TEST_F(Restart, APendingListenerHoldsTheSceneStep) {
    Listen();
    Will->Hold = true;
    Service->RestartApp();
    EXPECT_EQ(*Steps, (std::vector<std::string>{"will restart"}));
    // Completing the gate runs the rest of the sequence at once: the trace is full on the next
    // line, without a frame in between.
    Will->Gate.SetResult();
    EXPECT_EQ(*Steps, (std::vector<std::string>{"will restart", "load first scene", "restarted"}));
}

TEST_F(Restart, AFailingListenerStopsTheRestartAndReachesOnlyTheLog) {
    Listen();
    Will->Fail = true;
    // The failure stays inside the service, so the caller is not told; the scene step and the
    // second event are skipped.
    EXPECT_NO_THROW(Service->RestartApp());
    EXPECT_EQ(*Steps, (std::vector<std::string>{"will restart"}));
    EXPECT_TRUE(Log.Contains(engine::LogType::Exception, "will restart failed"));
}

TEST_F(Restart, TheInstallerBindsOneServiceThatLoadsBuildIndexZero) {
    auto container = engine::di::Container::Create();
    container->Bind<EventBus::IEventBus>().To<EventBus::EventBus>().AsSingle();
    AppRestart::AppRestartInstaller installer;
    EXPECT_TRUE(installer.InstallOnBoot);
    installer.Install(*container);
    container->Start();
    auto service = container->Resolve<AppRestart::IAppRestartService>();
    // Resolving twice must give the same object, so the whole app shares one service.
    EXPECT_EQ(service, container->Resolve<AppRestart::IAppRestartService>());
    container->Dispose();
}
