/*
 * Checks how game actions are started, updated, reset and stopped, and how the entries of a level
 * start them once their conditions hold. Calls to start and stop only queue a request, which the
 * next step carries out, while death, pause, hit and quit events reach the running actions at
 * once. Hero events update the row, lane and level that the next step tests conditions against.
 * Probe actions write to one shared log, so a test can compare the exact order of calls. Level
 * entries have to be added before BuildLevel, which files them and clears what was running or
 * queued.
 */
#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "engine/content/JsonReader.h"
#include "game/runner/GameActions/Events/GameActionTagChangedEvent.h"
#include "game/runner/Level/Data/CollectableData.h"
#include "game/runner/Level/Data/SegmentData.h"
#include "tests/game/runner/GameActions/GameActionSupport.h"

using namespace runnertest;
using Tumblewick::GameActions::Enum::GameActionTag;
using Tumblewick::Level::Data::TriggerableActionsData;
using Tumblewick::Level::Data::TriggerableActionsDataContainer;
using Tumblewick::Level::Data::TriggerData;
using Tumblewick::Level::Data::TriggerDataActiveTimer;
namespace Events = Tumblewick::Gameplay::Events;

namespace {

// The reader picks the condition class from the "$type" in the text, so the tests write conditions
// the way the content does.
std::shared_ptr<TriggerData> Condition(const std::string& json) {
    return engine::content::JsonReader::ReadText<std::shared_ptr<TriggerData>>(json);
}

// blockZ is added to the row of a row condition: block 20 with Z 3 waits for row 23.
TriggerableActionsDataContainer Entry(int blockZ, TriggerableActionsData::Conditions conditions,
                                      TriggerableActionsData::Actions actions) {
    return TriggerableActionsDataContainer(blockZ, TriggerableActionsData(std::move(conditions), std::move(actions)));
}

} // namespace

TEST(GameActionModel, TagsAreAListAndEveryChangeIsAnnounced) {
    ActionServiceWorld w;
    // Counts announcements whatever the tag, since the event is sent for each change and not only
    // when an action gains or loses a tag as a whole.
    struct Counter : Hearthkit::EventBus::IEventListener<Tumblewick::GameActions::GameActionTagChangedEvent> {
        int Count = 0;
        engine::Task<> OnEvent(Tumblewick::GameActions::GameActionTagChangedEvent) override {
            ++Count;
            return engine::Task<>::Completed();
        }
    };
    auto counter = std::make_shared<Counter>();
    w.bus->AddListener<Tumblewick::GameActions::GameActionTagChangedEvent>(counter);
    auto action = w.Make("a");
    EXPECT_FALSE(action->ContainsTag(GameActionTag::Rocket));
    // Without an end condition the action would be stopped in the next step, before its tags could
    // be looked at.
    action->EndAfter(1.f);
    w.service->StartAction(action);
    w.Step();
    const int afterStart = counter->Count; // the start clears the tags
    action->AddTag(GameActionTag::Rocket);
    // The same tag twice makes two list entries. One removal takes one of them, so the action
    // still has the tag afterwards.
    action->AddTag(GameActionTag::Rocket);
    action->RemoveTag(GameActionTag::Rocket);
    EXPECT_TRUE(action->ContainsTag(GameActionTag::Rocket));
    EXPECT_TRUE(w.service->EvaluateTag(GameActionTag::Rocket));
    EXPECT_FALSE(w.service->EvaluateTag(GameActionTag::CustomSpeed));
    // Two additions and one removal.
    EXPECT_EQ(counter->Count, afterStart + 3);
    action->ClearTags();
    EXPECT_FALSE(w.service->EvaluateTag(GameActionTag::Rocket));
}

TEST(GameActionModel, EndTimeFollowsResetsAndOnlyAnActiveTimerGivesMaxTime) {
    ActionServiceWorld w;
    auto action = w.Make("a");
    action->EndAfter(4.f);
    w.service->StartAction(action);
    w.Step(); // started at the end of this step
    // Resets at 3 s and 5 s: the end moves to 5 + 4.
    int steps = 0;
    // Steps until the action is gone, with a cap of 1000 steps so that an action that fails to end
    // cannot hang the test. Each flag lets its reset happen once, and the small margin makes up
    // for summing the timer in float.
    auto stepUntilStopped = [&](float resetAt1, float resetAt2) {
        bool r1 = false, r2 = false;
        while (w.service->ActiveActions().size() == 1 && steps < 1000) {
            // The timer runs on through a reset and only the end moves. This one at 3 s shifts it
            // from 4 s to 7 s, without which the timer would not get to the second reset at 5 s.
            if (!r1 && action->Timer >= resetAt1 - 1e-4f) { w.service->StartAction(w.Make("again")); r1 = true; }
            else if (!r2 && action->Timer >= resetAt2 - 1e-4f) { action->OnReset(); r2 = true; }
            w.Step();
            ++steps;
        }
    };
    // A queued start of another object of the same class resets the running one.
    stepUntilStopped(3.f, 5.f);
    EXPECT_NEAR(action->Timer, 9.f, 0.03f);
    // The queued object served only to reset the running one and was not started itself.
    EXPECT_EQ(std::count(w.log->begin(), w.log->end(), "again.start"), 0);

    Tumblewick::Level::Data::GameActionPowerUps powerUp;
    // With no end conditions there is no time to show, and the answer is 0.
    EXPECT_EQ(powerUp.MaxTime(), 0.f);
    PowerUpProbe timed("p", w.log, false);
    timed.SetEndConditions({Condition(R"({"$type": "TriggerDataZ", "Z": 3})"), std::make_shared<TriggerDataActiveTimer>(6.f)});
    EXPECT_EQ(timed.MaxTime(), 0.f);          // the first condition is not a timer
    EXPECT_EQ(timed.GetEndConditionTime(), 6.f); // the first timer among them
    // A timer now stands first among the end conditions, so MaxTime has a value to give.
    timed.EndAfter(7.f);
    EXPECT_EQ(timed.MaxTime(), 7.f);
}

TEST(GameActionService, StartUpdateStopAndQueuedStartRunInStepOrder) {
    ActionServiceWorld w;
    auto coin = std::make_shared<MultiProbe>("coin", w.log);
    auto timed = w.Make("timed");
    // One step long, so it ends in the first step that updates it.
    timed->EndAfter(0.02f);
    auto queuedByStop = w.Make("queued");
    // Starts an action while the service is busy stopping another. The request goes to the queue
    // and is not added to the list in the middle of the pass.
    timed->OnStopHook = [&] { w.service->StartAction(queuedByStop); };
    queuedByStop->EndAfter(10.f);
    // With no conditions the entry holds at the first check.
    w.level->Entries.push_back(Entry(0, {}, {timed}));
    w.BuildLevel();

    // Two coins collected before the step: two containers of one object, both gone in the step.
    w.service->CheckTriggerableActions();
    // The parts of a step are called one by one here, to see the running list between them.
    w.service->StartAction(coin);
    w.service->CheckCompletedActions();
    w.log->clear();
    w.service->StartAction(coin);
    w.service->StartAction(coin);
    // Finished actions go before the queue is drained. The coin from the earlier call has no end
    // condition and leaves, then the two new ones come in, which makes 3 with the timed action.
    w.service->CheckCompletedActions();
    EXPECT_EQ(w.service->ActiveActions().size(), 3u); // timed + two coins
    w.log->clear();
    // In start order: timed reaches 0.02 s, the coins have no end conditions; the stop's start is drained now.
    w.Step();
    EXPECT_EQ(*w.log, (Log{"timed.stop", "coin.stop", "coin.stop", "queued.start"}));
    ASSERT_EQ(w.service->ActiveActions().size(), 1u);
    // The same object that was queued, not a copy.
    EXPECT_EQ(w.service->ActiveActions()[0].GameAction, queuedByStop);

    // Stop then start of the same running action in one step: stopped, then started anew.
    w.Steps(10);
    w.log->clear();
    // The second stop finds nothing more to do. Stops are carried out before starts; the other way
    // round, the start would meet the running action and merely reset it.
    w.service->StopAction(queuedByStop);
    w.service->StopAction(queuedByStop);
    w.service->StartAction(queuedByStop);
    w.Step();
    EXPECT_EQ(*w.log, (Log{"queued.stop", "queued.start"}));
    // Starts come at the end of the step, so the new run has not counted any time yet.
    EXPECT_FLOAT_EQ(queuedByStop->Timer, 0.f);
    EXPECT_EQ(queuedByStop->Initializations, 1); // one authored instance, initialised once
    w.service->StopAction(w.Make("never-started")); // changes nothing
    EXPECT_EQ(w.service->ActiveActions().size(), 1u);
}

TEST(GameActionService, ExactClassMatchResetsTheRunningActionOnly) {
    ActionServiceWorld w;
    auto first = w.Make("first");
    auto second = w.Make("second");
    auto other = std::make_shared<OtherProbe>("other", w.log);
    // The cast gives the list one element type. It works because OtherProbe is a Probe, which is
    // also why the match below must go by exact class and not by a cast.
    for (auto& a : {first, second, std::static_pointer_cast<Probe>(other)}) a->EndAfter(10.f);
    w.service->StartAction(first);
    w.Step();
    w.service->StartAction(second);
    w.service->StartAction(other);
    w.Step();
    // The second probe has the class of the first, so it resets it and leaves no start of its own;
    // the derived class counts as another action.
    EXPECT_EQ(*w.log, (Log{"first.start", "first.reset", "other.start"}));
    EXPECT_EQ(w.service->ActiveActions().size(), 2u);
}

TEST(GameActionService, StartConditionsAreTestedAgainstTheHeroWithTheBlockOffset) {
    ActionServiceWorld w;
    struct Case {
        std::string Name;
        std::string Json;
    } cases[] = {
        {"row", R"({"$type": "TriggerDataZ", "Z": 3})"},
        {"lane", R"({"$type": "TriggerDataLane", "LaneRight": true})"},
        {"level", R"({"$type": "TriggerDataY", "YLevel": {"Min": 1, "Max": 2}})"},
        {"timer", R"({"$type": "TriggerDataActiveTimer", "Time": 0})"},
    };
    std::map<std::string, std::shared_ptr<Probe>> actions;
    for (const auto& c : cases) {
        actions[c.Name] = std::make_shared<MultiProbe>(c.Name, w.log); // one class would reset, not start
        actions[c.Name]->EndAfter(100.f);
        w.level->Entries.push_back(Entry(20, {Condition(c.Json)}, {actions[c.Name]}));
    }
    w.BuildLevel();
    w.Step();
    EXPECT_EQ(*w.log, (Log{"timer.start"})); // an active time of 0 holds at once

    // The service learns of the hero's place through such events, so a condition changes only
    // after one is sent and a step is run.
    auto reach = [&](int row) { engine::Forget(w.bus->Dispatch(Events::CharacterReachedNewRow(row, 10.f))); };
    reach(3); // the block offset counts: row 3 is not block row 3
    w.Step();
    reach(23);
    engine::Forget(w.bus->Dispatch(std::make_shared<Events::CharacterMovedLanes>(2)));
    // Level 3 lies above the range 1 to 2, so the level entry is held back while row and lane go
    // through.
    engine::Forget(w.bus->Dispatch(Events::CharacterMovedYLevelEvent(3)));
    w.Step();
    EXPECT_EQ(*w.log, (Log{"timer.start", "row.start", "lane.start"}));
    reach(24);
    // The upper end of the range counts as inside.
    engine::Forget(w.bus->Dispatch(Events::CharacterMovedYLevelEvent(2)));
    w.Step();
    EXPECT_EQ(w.log->back(), "level.start");
    EXPECT_EQ(w.service->InactiveEntryCount(), 0u);
    // An entry fires once per level.
    reach(23);
    w.Step();
    // Row 23 is reached a second time, but its entry was used up and the log keeps its four lines.
    EXPECT_EQ(w.log->size(), 4u);
}

TEST(GameActionService, EntriesFireInLevelOrderWhetherTheyWaitForARowOrNot) {
    ActionServiceWorld w;
    const std::string laneRight = R"({"$type": "TriggerDataLane", "LaneRight": true})";
    const std::string level1 = R"({"$type": "TriggerDataY", "YLevel": {"Min": 1, "Max": 1}})";
    auto row = [](int z) { return Condition(R"({"$type": "TriggerDataZ", "Z": )" + std::to_string(z) + "}"); };
    // Adds entries in the order the log is expected to follow. Each is a MultiProbe, so one start
    // does not turn into a reset of another.
    auto add = [&](const std::string& name, int blockZ, TriggerableActionsData::Conditions conditions) {
        auto action = std::make_shared<MultiProbe>(name, w.log);
        action->EndAfter(100.f);
        w.level->Entries.push_back(Entry(blockZ, std::move(conditions), {action}));
    };
    // Rows 5 and 4 are block row plus offset; lane and level conditions hold at any row.
    add("row5", 0, {row(5)});
    add("lane", 0, {Condition(laneRight)});
    add("row5-lane", 3, {Condition(laneRight), row(2)});
    add("level", 0, {Condition(level1)});
    add("two-rows", 0, {row(5), row(6)}); // never holds
    add("row5-again", 5, {row(0)});
    add("row4", 0, {row(4)});
    add("row5-level", 1, {row(4), Condition(level1)});
    w.BuildLevel();
    auto reach = [&](int z) { engine::Forget(w.bus->Dispatch(Events::CharacterReachedNewRow(z, 10.f))); };

    reach(5);
    engine::Forget(w.bus->Dispatch(std::make_shared<Events::CharacterMovedLanes>(2)));
    // At row 5, lane 2 and level 0 four entries hold: 0 + 5, the lane alone, 3 + 2 with the lane,
    // and 5 + 0. The two that need level 1, the one for row 4 and the one with two rows stay
    // behind.
    w.Step();
    EXPECT_EQ(*w.log, (Log{"row5.start", "lane.start", "row5-lane.start", "row5-again.start"}));
    EXPECT_EQ(w.service->InactiveEntryCount(), 4u);
    // A revive sends the hero back to an earlier row: what waits there still fires, in level order.
    w.log->clear();
    reach(4);
    engine::Forget(w.bus->Dispatch(Events::CharacterMovedYLevelEvent(1)));
    w.Step();
    EXPECT_EQ(*w.log, (Log{"level.start", "row4.start"}));
    // The level is still 1 from before, so the entry for row 1 + 4 now has both of its conditions.
    reach(5);
    w.Step();
    reach(6);
    w.Step();
    EXPECT_EQ(*w.log, (Log{"level.start", "row4.start", "row5-level.start"}));
    // Only the entry that asks for row 5 and row 6 at once is left; reaching them one after the
    // other does not add up.
    EXPECT_EQ(w.service->InactiveEntryCount(), 1u);
    // A new build files the level anew.
    w.log->clear();
    w.BuildLevel();
    reach(5);
    engine::Forget(w.bus->Dispatch(std::make_shared<Events::CharacterMovedLanes>(2)));
    engine::Forget(w.bus->Dispatch(Events::CharacterMovedYLevelEvent(1)));
    w.Step();
    // Used entries are back after the build. Row 4 was not reached this time, so its entry is
    // missing from the list.
    EXPECT_EQ(*w.log, (Log{"row5.start", "lane.start", "row5-lane.start", "level.start", "row5-again.start", "row5-level.start"}));
}

TEST(GameActionService, DeathFinishAndQuitEndActionsWithoutStopAndKeepTheQueue) {
    ActionServiceWorld w;
    auto running = w.Make("run");
    running->EndAfter(10.f);
    running->AddTag(GameActionTag::HasInvincibility);
    w.service->StartAction(running);
    w.Step();
    // Added again because starting the action cleared the tag given before.
    running->AddTag(GameActionTag::HasInvincibility);
    auto later = w.Make("later");
    later->EndAfter(10.f);
    w.service->StartAction(later); // queued before the death
    engine::Forget(w.bus->Dispatch(Events::CharacterDeathEvent(1, 10.f, "B", "o", 2)));
    engine::Forget(w.bus->Dispatch(std::make_shared<Tumblewick::Pause::Events::PauseGameEvent>(true)));
    // The death calls its own handler and not stop. The pause sent afterwards finds no running
    // action and leaves no line.
    EXPECT_EQ(*w.log, (Log{"run.start", "run.death"}));
    EXPECT_FALSE(running->ContainsTag(GameActionTag::HasInvincibility));
    // The running list is emptied, but the queued action is kept for the next step.
    EXPECT_TRUE(w.service->ActiveActions().empty());
    w.Step(); // after the revive the queued action starts
    EXPECT_EQ(w.log->back(), "later.start");

    w.log->clear();
    engine::Forget(w.bus->Dispatch(std::make_shared<Tumblewick::Pause::Events::PauseGameEvent>(true)));
    engine::Forget(w.bus->Dispatch(Events::HitObstacleEvent{}));
    engine::Forget(w.bus->Dispatch(Events::QuitGameEvent{}));
    engine::Forget(w.bus->Dispatch(std::make_shared<Tumblewick::Pause::Events::PauseGameEvent>(false)));
    engine::Forget(w.bus->Dispatch(Tumblewick::GameActions::GameActionFinishGameEvent{}));
    // The quit removes the action from the list, so neither the resume nor the finish that follows
    // reaches it.
    EXPECT_EQ(*w.log, (Log{"later.pause", "later.hit", "later.quit"}));
}

TEST(GameActionService, ALevelBuildEmptiesTheQueueAndTheRunningList) {
    ActionServiceWorld w;
    auto a = w.Make("a");
    a->EndAfter(10.f);
    w.service->StartAction(a);
    w.Step();
    w.service->StartAction(w.Make("queued"));
    w.BuildLevel();
    EXPECT_TRUE(w.service->ActiveActions().empty());
    // Unlike a death, a build also throws away what was queued.
    EXPECT_EQ(w.service->QueuedCount(), 0u);
    w.Step();
    // No stop or death line either: the build drops the running action without telling it.
    EXPECT_EQ(*w.log, (Log{"a.start"}));
}

TEST(GameActionService, TimersRunOnRealTimeAndStandStillAtTimeScaleZero) {
    for (float scale : {1.f, 0.5f}) {
        SCOPED_TRACE(scale);
        ActionServiceWorld w;
        w.time.Scale(scale);
        auto a = w.Make("a");
        a->EndAfter(4.f);
        w.service->StartAction(a);
        w.Step();
        // 4 s of real time are 200 steps at scale 1 and 100 at scale 0.5 (one more where float sums fall short).
        const int steps = static_cast<int>(200 * scale);
        // One step short of the end. At scale 0.5 a step of 0.02 s stands for 0.04 s of real time,
        // so 4 s take 100 steps.
        w.Steps(steps - 1);
        EXPECT_EQ(w.service->ActiveActions().size(), 1u);
        // One step for the end itself and one for the rounding.
        w.Steps(2);
        EXPECT_TRUE(w.service->ActiveActions().empty());
    }
    ActionServiceWorld w;
    w.time.Scale(0.f);
    auto a = w.Make("a");
    a->EndAfter(0.01f);
    w.service->StartAction(a);
    w.Steps(3);
    // The end at 0.01 s is shorter than a step, so the slightest advance would have ended the
    // action. The start was still carried out: only the time stands still.
    EXPECT_EQ(a->Timer, 0.f);
    EXPECT_EQ(w.service->ActiveActions().size(), 1u);
}

TEST(GameActionService, BonusSegmentsPauseOnlyPausablePowerUpsOnChange) {
    ActionServiceWorld w;
    // The last argument says whether the probe may be paused.
    auto pausable = std::make_shared<PowerUpProbe>("p", w.log, true);
    auto gloves = std::make_shared<PowerUpProbe>("g", w.log, false);
    pausable->EndAfter(10.f);
    gloves->EndAfter(10.f);
    w.service->StartAction(pausable);
    w.service->StartAction(gloves);
    w.Step();
    // Builds the smallest segment that loads, with one block of length 1, since only its path type
    // matters here.
    auto segment = [&](const std::string& path) {
        auto data = engine::content::JsonReader::ReadText<std::shared_ptr<Tumblewick::Level::Data::SegmentData>>(
            R"({"$type": "SegmentData", "BlocksData": [{"$type": "BlockData", "Id": "b", "Length": 1}], "PathType": ")" + path + "\"}");
        engine::Forget(w.bus->Dispatch(std::make_shared<Tumblewick::SegmentChangedEvent>(data, nullptr)));
    };
    segment("Bonus");
    EXPECT_TRUE(pausable->IsPaused);
    EXPECT_FALSE(gloves->IsPaused);
    // A second bonus segment in a row does not pause again on top of the first, so a single main
    // segment is enough to resume.
    segment("Bonus");
    segment("Main");
    EXPECT_FALSE(pausable->IsPaused);
}
