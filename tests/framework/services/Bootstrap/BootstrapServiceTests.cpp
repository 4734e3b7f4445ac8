/*
 * Drives the bootstrap service through whole boots and compares the exact order of scene loads,
 * actions and analytics events. The fake scene service, the fake analytics and the test actions
 * all write to one trace, which serves as the timeline. Run loads the loading scene, executes the
 * actions and loads the game scene; Finish then unloads the loading scene and reports the total
 * time. Time stands still unless a test moves the clock, so durations are exact.
 */
#include "engine/log/Log.h"
#include "engine/pools/CollectionPool.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/services/Bootstrap/BootstrapService.h"
#include "framework/services/Bootstrap/BootstrapSettings.h"
#include "tests/framework/services/BootFakes.h"
#include "tests/support/TaskTestContext.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Hearthkit;
using Hearthkit::Bootstrap::BootstrapService;
using Hearthkit::Bootstrap::BootstrapSettings;

namespace Tumblewick::BootActions {
// Named like the game's FPS action so the qualified class name in the log can be checked.
class SetFpsCounterStateAction final : public Hearthkit::Actions::IBootAction {
public:
    explicit SetFpsCounterStateAction(tests::Trace trace) : _trace(std::move(trace)) {}
    std::string Name() const override { return "SetFpsCounterStateAction"; }
    std::int32_t Priority() const override { return 0; }
    engine::Task<> Execute() override {
        _trace->push_back("run SetFpsCounterStateAction");
        return engine::Task<>::Completed();
    }

private:
    tests::Trace _trace;
};
} // namespace Tumblewick::BootActions

namespace {

// ThrowsAtCall throws out of Execute before there is a task, while Faults returns a task that has
// already failed. The service must treat the two alike.
enum class Behaviour { Completes, Pending, ThrowsAtCall, Faults };

class TestAction final : public Actions::IBootAction {
public:
    TestAction(std::string name, int priority, tests::Trace trace, Behaviour behaviour = Behaviour::Completes)
        : _name(std::move(name)), _priority(priority), _trace(std::move(trace)), _behaviour(behaviour) {}
    std::string Name() const override { return _name; }
    std::int32_t Priority() const override { return _priority; }
    engine::Task<> Execute() override {
        // Noted before the behaviour is chosen, so an action that fails or hangs still counts as
        // run.
        _trace->push_back("run " + _name);
        switch (_behaviour) {
            case Behaviour::Completes: return engine::Task<>::Completed();
            case Behaviour::Pending: return Gate.GetTask();
            case Behaviour::ThrowsAtCall: throw std::runtime_error(_name + " failed");
            case Behaviour::Faults: return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error(_name + " failed")));
        }
        // The named behaviours have all returned or thrown by now; this keeps a return on the
        // remaining path.
        return engine::Task<>::Completed();
    }
    // Used by the Pending behaviour alone: the action stays open until the test sets the result.
    engine::TaskCompletionSource<> Gate;

private:
    std::string _name;
    int _priority;
    tests::Trace _trace;
    Behaviour _behaviour;
};

struct BootstrapRun : ::testing::Test {
    // The log checks need settings in the global logger, and the destructor removes them again for
    // the next test.
    BootstrapRun() { Logger::HKLogger::SetSettings(std::make_shared<Logger::LoggerSettings>(), nullptr); }
    ~BootstrapRun() override { Logger::HKLogger::SetSettings(nullptr, nullptr); }

    std::shared_ptr<BootstrapService> Make(std::vector<std::shared_ptr<Actions::IBootAction>> actions) {
        return std::make_shared<BootstrapService>(
            Scenes, std::make_shared<BootstrapSettings>(AssetCatalog::AssetAddress("LoadingScene"), AssetCatalog::AssetAddress("GameScene")),
            std::move(actions), Analytics);
    }
    std::shared_ptr<TestAction> Action(std::string name, int priority, Behaviour b = Behaviour::Completes) {
        return std::make_shared<TestAction>(std::move(name), priority, TraceLog, b);
    }
    // Keeps the trace entries that begin with "run " and cuts those four characters off, so "run
    // B5" becomes "B5". Scene loads and analytics events drop out.
    std::vector<std::string> Runs() const {
        std::vector<std::string> runs;
        for (const auto& t : *TraceLog)
            if (t.rfind("run ", 0) == 0) runs.push_back(t.substr(4));
        return runs;
    }

    engine::testing::TaskTestContext Runtime;
    engine::LogCapture Log;
    // Must stay above the two fakes: members are initialised in the order of declaration, and both
    // copy this pointer.
    tests::Trace TraceLog = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<tests::FakeSceneService> Scenes = std::make_shared<tests::FakeSceneService>(TraceLog);
    std::shared_ptr<tests::RecordingAnalytics> Analytics = std::make_shared<tests::RecordingAnalytics>(TraceLog);
};

} // namespace

TEST_F(BootstrapRun, RunsActionsByDescendingPriorityKeepingTiesInContainerOrder) {
    // B5 and C5 share a priority and must keep the order of this list. The negative priority is
    // valid and sorts after 0.
    auto service = Make({Action("A1", 1), Action("B5", 5), Action("C5", 5), Action("D0", 0), Action("Eneg", -3), Action("F120", 120)});
    auto run = service->Run();
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(Runs(), (std::vector<std::string>{"F120", "B5", "C5", "A1", "D0", "Eneg"}));

    auto finish = service->Finish();
    ASSERT_TRUE(finish.IsCompletedSuccessfully());
    // Each action is followed by its own finished event before the next one starts, and the
    // loading scene is unloaded only after the game scene is loaded.
    std::vector<std::string> expected{"BOOTSTRAP_INITIALIZED", "load LoadingScene additive", "BOOTSTRAP_LOADING_SCENE_LOADED"};
    for (auto name : {"F120", "B5", "C5", "A1", "D0", "Eneg"}) {
        expected.push_back(std::string("run ") + name);
        expected.push_back("BOOTSTRAP_ACTION_FINISHED");
    }
    for (auto step : {"load GameScene additive", "unload LoadingScene", "BOOTSTRAP_FINISHED"}) expected.push_back(step);
    EXPECT_EQ(*TraceLog, expected);

    EXPECT_FALSE(Analytics->Find("BOOTSTRAP_INITIALIZED")->HadParameters);
    EXPECT_FALSE(Analytics->Find("BOOTSTRAP_LOADING_SCENE_LOADED")->HadParameters);
    // Index 1 is the second finished event. F120 ran first, so this one belongs to B5.
    const auto* finished = Analytics->Find("BOOTSTRAP_ACTION_FINISHED", 1);
    ASSERT_NE(finished, nullptr);
    ASSERT_EQ(finished->Parameters.Count(), 3u);
    // Walks the dictionary by iterator and not by key, so the order of the three parameters is
    // checked as well.
    auto it = finished->Parameters.begin();
    EXPECT_EQ(it->first, "action_name");
    EXPECT_EQ(std::get<std::string>(it->second), "B5");
    ++it;
    EXPECT_EQ(it->first, "action_priority");
    EXPECT_EQ(std::get<std::int32_t>(it->second), 5);
    ++it;
    EXPECT_EQ(it->first, "action_duration");
    // The clock was not moved, so the action took exactly 0 ms.
    EXPECT_EQ(std::get<std::int64_t>(it->second), 0);
}

TEST_F(BootstrapRun, LogsTheQualifiedClassNameAndReportsTheActionName) {
    auto service = Make({std::make_shared<Tumblewick::BootActions::SetFpsCounterStateAction>(TraceLog)});
    // The action completes at once, so the whole run is over when the call returns and the task
    // can be dropped.
    engine::Forget(service->Run());
    auto infos = Log.Conditions(engine::LogType::Log);
    // Compares the full list of info messages, so an extra line or a changed order fails the test.
    EXPECT_EQ(infos, (std::vector<std::string>{"Bootstrapper Started", "Loading Scene is being loaded...",
                                               "Executing IBootAction: Tumblewick.BootActions.SetFpsCounterStateAction",
                                               "IBootAction Tumblewick.BootActions.SetFpsCounterStateAction took 0ms",
                                               "Post Loading Scene is being loaded..."}));
    // Analytics gets the short name from Name(), while the log shows the class with its
    // namespaces.
    EXPECT_EQ(std::get<std::string>(Analytics->Find("BOOTSTRAP_ACTION_FINISHED")->Parameters.At("action_name")), "SetFpsCounterStateAction");
}

TEST_F(BootstrapRun, WithoutActionsItStillLoadsBothScenes) {
    auto service = Make({});
    ASSERT_TRUE(service->Run().IsCompletedSuccessfully());
    // Ends with the game scene load: the loading scene stays open until Finish is called.
    EXPECT_EQ(*TraceLog, (std::vector<std::string>{"BOOTSTRAP_INITIALIZED", "load LoadingScene additive",
                                                   "BOOTSTRAP_LOADING_SCENE_LOADED", "load GameScene additive"}));
}

TEST_F(BootstrapRun, AFailingActionStopsTheBoot) {
    for (auto behaviour : {Behaviour::ThrowsAtCall, Behaviour::Faults}) {
        // Both rounds share one fixture, so trace, events and log are emptied to keep the first
        // from showing up in the second.
        TraceLog->clear();
        Analytics->Events.clear();
        Log.Clear();
        auto service = Make({Action("first", 10), Action("broken", 5, behaviour), Action("never", 1)});
        auto run = service->Run();
        // Even an action that throws at the call ends up in the task of Run; nothing escapes from
        // the call itself.
        ASSERT_TRUE(run.IsFaulted());
        EXPECT_THROW(run.Result(), std::runtime_error);
        EXPECT_EQ(Runs(), (std::vector<std::string>{"first", "broken"}));
        // The one finished event belongs to "first". The broken action gets none, and "never" is
        // not started.
        EXPECT_EQ(Analytics->Names(), (std::vector<std::string>{"BOOTSTRAP_INITIALIZED", "BOOTSTRAP_LOADING_SCENE_LOADED",
                                                                "BOOTSTRAP_ACTION_FINISHED"}));
        EXPECT_FALSE(Log.Contains("broken took"));
        EXPECT_FALSE(Log.Contains("Post Loading Scene"));
        EXPECT_TRUE(Scenes->Loaded["LoadingScene"]); // stays open
        EXPECT_FALSE(Scenes->Loaded["GameScene"]);
    }
}

TEST_F(BootstrapRun, AFailingLoadingSceneRunsNoAction) {
    // The loading scene comes before the actions, so its failure ends the boot before any of them
    // runs.
    Scenes->FailLoadOf = "LoadingScene";
    auto service = Make({Action("a", 1)});
    EXPECT_TRUE(service->Run().IsFaulted());
    EXPECT_TRUE(Runs().empty());
}

TEST_F(BootstrapRun, APendingActionHoldsTheBootAndIsTimedOnTheClock) {
    auto slow = Action("slow", 5, Behaviour::Pending);
    auto service = Make({slow, Action("after", 1)});
    auto run = service->Run();
    // The boot waits for the open action; "after" has the lower priority and must not start yet.
    EXPECT_FALSE(run.IsCompleted());
    EXPECT_EQ(Runs(), (std::vector<std::string>{"slow"}));
    // A fraction makes the rounding visible: 37.9 ms is reported as 37, cut off and not rounded
    // up.
    Runtime.Clock->AdvanceMilliseconds(37.9);
    // Completing the gate carries the rest of the boot through at once, up to the end of the run.
    slow->Gate.SetResult();
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(Runs(), (std::vector<std::string>{"slow", "after"}));
    EXPECT_EQ(std::get<std::int64_t>(Analytics->Find("BOOTSTRAP_ACTION_FINISHED")->Parameters.At("action_duration")), 37);
    EXPECT_TRUE(Log.Contains("took 37ms"));
}

TEST_F(BootstrapRun, TheTotalCoversTheTimeUntilFinishAndFinishUnloadsTheLoadedScene) {
    auto service = Make({});
    ASSERT_TRUE(service->Run().IsCompletedSuccessfully());
    // The time passes between Run and Finish, so a total of 250 shows that the measurement goes on
    // after Run has returned.
    Runtime.Clock->AdvanceMilliseconds(250);
    ASSERT_TRUE(service->Finish().IsCompletedSuccessfully());
    EXPECT_EQ(std::get<std::int64_t>(Analytics->Find("BOOTSTRAP_FINISHED")->Parameters.At("bootstrap_duration")), 250);
    EXPECT_TRUE(Log.Contains(engine::LogType::Log, "Bootstrapper took 250ms"));
    EXPECT_FALSE(Scenes->Loaded["LoadingScene"]);
}

TEST_F(BootstrapRun, FinishBeforeRunFailsItsTask) {
    auto service = Make({});
    auto finish = service->Finish();
    // The misuse is reported through the task, and the empty trace shows that no scene was touched
    // and no event sent.
    ASSERT_TRUE(finish.IsFaulted());
    EXPECT_THROW(finish.Result(), engine::InvalidOperationException);
    EXPECT_TRUE(TraceLog->empty());
}

TEST_F(BootstrapRun, AThrowingAnalyticsCallFailsTheStepAndStillReturnsTheDictionary) {
    using Pool = engine::CollectionPool<Analytics::AnalyticsParameters>;
    // The pool is shared by the whole process and may already hold dictionaries from earlier
    // tests, so the check starts from the present number.
    auto idleBefore = Pool::CountInactive();
    Analytics->ThrowOn = "BOOTSTRAP_ACTION_FINISHED";
    auto service = Make({Action("a", 2), Action("b", 1)});
    EXPECT_TRUE(service->Run().IsFaulted());
    // "a" had finished and its report failed, which stops the boot before "b".
    EXPECT_EQ(Runs(), (std::vector<std::string>{"a"}));
    // From an empty pool a new dictionary is made and returned, which leaves 1. From a pool of 3,
    // one is taken out and put back, which leaves 3. A dictionary lost through the exception would
    // leave 0 or 2.
    EXPECT_EQ(Pool::CountInactive(), idleBefore == 0 ? 1u : idleBefore);
}

TEST(BootstrapSettingsTest, EveryReadGivesANewDefinitionNamedByTheAddress) {
    BootstrapSettings settings(AssetCatalog::AssetAddress("LoadingScene"), AssetCatalog::AssetAddress("GameScene"));
    auto a = settings.LoadingSceneDefinition();
    auto b = settings.LoadingSceneDefinition();
    // The two reads give different objects with equal addresses, so definitions have to be
    // compared by address and not by pointer.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Name(), "LoadingScene");
    EXPECT_EQ(a->AssetAddress(), b->AssetAddress());
    EXPECT_EQ(settings.PostLoadingAfterLoadingSceneDefinition()->AssetAddress().RuntimeKey(), "GameScene");
}
