/*
 * Tests of the level data actions: coin, cutscene, slow motion, gloves and rocket. Actions are
 * read from JSON as a level would author them, started through the service, and moved on by fixed
 * steps of 0.02 s. A start is queued and takes effect in a following step, which is why the tests
 * step once after a start, and once more for a follow-up action that the first one queues. Results
 * are read from the recording fakes, from events heard on the bus and from the service's list of
 * active actions. Time checks sit just before and just after a limit, so that float rounding
 * cannot decide them.
 */
#include <algorithm>
#include <stdexcept>
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Logger/HKLogger.h"
#include "game/runner/GameActions/Acceleration/AccelerationStartedEvent.h"
#include "game/runner/Gameplay/Events/PowerUpCollectedEvent.h"
#include "game/runner/Gameplay/Events/PowerUpStoppedEvent.h"
#include "game/runner/Gameplay/Events/PunchOMaticCollectedEvent.h"
#include "game/runner/Gameplay/Events/PunchOMaticStoppedEvent.h"
#include "game/runner/Gameplay/Events/RocketStoppedEvent.h"
#include "game/runner/Level/Data/CollectableData.h"
#include "game/runner/Level/Data/GameActionCoin.h"
#include "game/runner/Level/Data/GameActionPlayCutscene.h"
#include "game/runner/Level/Data/GameActionPunchOMatic.h"
#include "game/runner/Level/Data/GameActionRocket.h"
#include "game/runner/Level/Data/GameActionSlowMotion.h"
#include "game/runner/Level/Data/TriggerableActionsData.h"
#include "game/services/Pause/Events/PauseGameEvent.h"
#include "tests/game/runner/Gameplay/GameplaySupport.h"

using namespace runnertest;
using Tumblewick::GameActions::Enum::GameActionTag;
using Tumblewick::Level::Data::GameActionPunchOMatic;
using Tumblewick::Level::Data::GameActionRocket;
using Position = Tumblewick::DataStructures::OffsettedGridPosition;
namespace Events = Tumblewick::Gameplay::Events;

namespace {

// Parses through a shared_ptr of the wanted type; the "$type" entries in the text name the
// concrete classes.
template <class T>
std::shared_ptr<T> Read(const std::string& json) {
    return engine::content::JsonReader::ReadText<std::shared_ptr<T>>(json);
}

// Builds a JSON array with a single timer condition, ready to be spliced in as the value of
// "EndConditions". For 0.5 the time is written as 0.500000.
std::string Timer(float seconds) {
    return std::string(R"([{"$type": "TriggerDataActiveTimer", "Time": )").append(std::to_string(seconds)).append("}]");
}

// Authored end conditions of 99 s: a power-up the service knows lasts its duration instead. The
// after-stop blinking is of another class than the before-stop one, which ends in the same step as
// the gloves: a start of an action whose class is running resets the running one instead.
std::shared_ptr<GameActionPunchOMatic> Gloves(const std::string& id = "gloves") {
    return Read<GameActionPunchOMatic>(
        R"({"$type": "GameActionPunchOMatic", "PowerupConstantType": ")" + id +
        R"(", "IsPausableInBonusPath": true, "CoinsRewardOnDestroy": 5, "EndConditions": )" + Timer(99) +
        R"(, "BlinkBeforeStop": {"IntervalTime": 0.1, "EndConditions": )" + Timer(1) +
        R"(}, "BlinkAfterStop": {"$type": "GameActionInvincibleBlinking", "IntervalTime": 0.1, "EndConditions": )" + Timer(1) + "}}");
}

// A rocket with all its follow-up actions. The 99 s give way to the 10 s that the world registers
// for "rocket"; the slow-down of 2 s then begins at 8 s and the blinking before the stop lasts the
// final second.
std::shared_ptr<GameActionRocket> Rocket() {
    return Read<GameActionRocket>(
        R"({"$type": "GameActionRocket", "PowerupConstantType": "rocket", "CoinRewardPerSecond": 1.5, "EndConditions": )" + Timer(99) +
        R"(, "Acceleration": {"MaxSpeed": 24, "StartingSpeed": "CurrentSegment", "EndConditions": )" + Timer(0.5f) +
        R"(}, "Deceleration": {"StartingSpeed": "CurrentSpeed", "EndConditions": )" + Timer(2) +
        R"(}, "HitSpeed": {"StartingSpeed": "CurrentSpeed", "EndConditions": )" + Timer(0.5f) +
        R"(}, "BlinkBeforeStop": {"IntervalTime": 0.1, "EndConditions": )" + Timer(1) +
        R"(}, "BlinkAfterStop": {"$type": "GameActionInvincibleBlinking", "IntervalTime": 0.1, "EndConditions": )" + Timer(1) +
        R"(}, "BlinkOnHit": {"$type": "GameActionInvincibleBlinking", "IntervalTime": 0.1, "EndConditions": )" + Timer(1.5f) + "}}");
}

// Adds what these actions need on top of the gameplay world: a recording cutscene service and two
// known power-ups. The gloves have one duration per level, 8 s and 4 s, and stand at level 2, so
// they last 4 s; the rocket lasts 10 s.
struct ActionsWorld : GameplayWorld {
    std::shared_ptr<RecordingCutsceneService> cutscenes = std::make_shared<RecordingCutsceneService>();
    ActionsWorld() {
        container->Bind<Tumblewick::Cutscene::ICutsceneService>().FromInstance(cutscenes);
        powerups->Add("gloves", {8, 4}, 2);
        powerups->Add("rocket", {10});
    }
    // Turns seconds into steps at 50 a second, which holds at time scale 1. Adding 0.5 before the
    // cast rounds to the nearest step: 2.9 s gives 145 even if the float product falls slightly
    // below it.
    void Seconds(float seconds) { Steps(static_cast<int>(seconds * 50.f + 0.5f)); }
    bool Running(const std::shared_ptr<Tumblewick::Level::Data::GameAction>& action) const {
        const auto& active = service->ActiveActions();
        // Compares pointers, so a second action of the same class with equal data does not count
        // as this one.
        return std::any_of(active.begin(), active.end(), [&](const auto& c) { return c.GameAction == action; });
    }
    // Starts the action in the drain of one step.
    void Start(const std::shared_ptr<Tumblewick::Level::Data::GameAction>& action) {
        service->StartAction(action);
        Step();
    }
    // True means that the collision rules report a hit that counts; false means the hero gets
    // through, also when the obstacle was broken on the way. The obstacle handed back is dropped,
    // as the tests look at the placed one.
    bool Collide(Position at) {
        std::shared_ptr<Tumblewick::Level::Runtime::Obstacle> hit;
        return rules->CheckForCollision(at, {}, false, hit);
    }
    // The completion reports, as "id int string".
    std::vector<std::string> Completions() const {
        std::vector<std::string> seen;
        for (const auto& e : analytics->Events) {
            if (e.Name != "GAME_POWERUP_COMPLETED") continue;
            std::string line = std::get<std::string>(e.Parameters.At("powerup_id"));
            line.append(" ").append(std::to_string(std::get<std::int32_t>(e.Parameters.At("powerup_data_int"))));
            // The string is optional: a rocket ended by a hit gives "rocket 4 obstacle", one that
            // ends by time just "rocket 10".
            if (e.Parameters.contains("powerup_data_string"))
                line.append(" ").append(std::get<std::string>(e.Parameters.At("powerup_data_string")));
            seen.push_back(line);
        }
        return seen;
    }
};

// Gives the logger settings for one test and clears them on the way out, also after a failed
// assertion, so that later tests do not inherit them.
struct LoggerOn {
    LoggerOn() { Hearthkit::Logger::HKLogger::SetSettings(std::make_shared<Hearthkit::Logger::LoggerSettings>(), nullptr); }
    ~LoggerOn() { Hearthkit::Logger::HKLogger::SetSettings(nullptr, nullptr); }
};

} // namespace

TEST(CoinAction, EachCoinAddsOneToTheRunsCoins) {
    ActionsWorld w;
    auto coin = Read<Tumblewick::Level::Data::CollectableData>(
        R"({"$type": "CollectableData", "Id": "coin", "AssetAddress": "Coin", "GameAction": {"$type": "GameActionCoin"}})");
    w.service->StartCollectableActions(coin);
    w.service->StartCollectableActions(coin);
    w.Step();
    EXPECT_EQ(w.coins->GetCoins(), 2);
    EXPECT_TRUE(w.service->ActiveActions().empty());
    // The next run counts from 0.
    engine::Forget(w.bus->Dispatch(Events::StartGameEvent{}));
    w.service->StartCollectableActions(coin);
    // No step has run since the pick-up, so the coin is counted within the start call itself and
    // does not wait for the drain.
    EXPECT_EQ(w.coins->GetCoins(), 1);
}

TEST(CutsceneAction, ALevelTriggerLoadsThenPlaysItsCutsceneAndEndsByItsOwnTime) {
    // Both rounds expect the same life of the action; they differ in whether the cutscene is
    // played and whether an exception is logged.
    for (bool loadFails : {false, true}) {
        SCOPED_TRACE(loadFails ? "the load fails" : "the cutscene plays");
        engine::LogCapture log;
        ActionsWorld w;
        if (loadFails) w.cutscenes->LoadFailure = std::make_exception_ptr(std::runtime_error("no such scene"));
        auto cutscene = Read<Tumblewick::Level::Data::GameActionPlayCutscene>(
            R"({"$type": "GameActionPlayCutscene", "CutsceneName": "Ferret", "EndConditions": )" + Timer(1) + "}");
        auto startAtRow = Read<Tumblewick::Level::Data::TriggerData>(R"({"$type": "TriggerDataZ", "Z": 3})");
        // The entry sits at row 10 and its trigger at Z 3, so the action is due at row 10 + 3 =
        // 13, the row sent below.
        w.level->Entries.emplace_back(10, Tumblewick::Level::Data::TriggerableActionsData({startAtRow}, {cutscene}));
        w.BuildLevel();
        w.Step();
        EXPECT_TRUE(w.cutscenes->Loaded.empty());
        engine::Forget(w.bus->Dispatch(Events::CharacterReachedNewRow(13, 10.f)));
        w.Step();
        EXPECT_EQ(w.cutscenes->Loaded, std::vector{Tumblewick::Cutscene::CutsceneNames::Ferret});
        EXPECT_EQ(w.cutscenes->Played.size(), loadFails ? 0u : 1u);
        EXPECT_EQ(log.Count(engine::LogType::Exception), loadFails ? 1u : 0u);
        EXPECT_TRUE(w.Running(cutscene)); // the action has its own time, whatever the cutscene did
        // 51 steps, one more than the 50 that make up the action's 1 s.
        w.Seconds(1.02f);
        EXPECT_FALSE(w.Running(cutscene));
    }
}

TEST(SlowMotionAction, SetsTheTimeScaleRestartsOnResumeAndRestoresIt) {
    for (bool byDeath : {false, true}) {
        SCOPED_TRACE(byDeath ? "death" : "end of its time");
        ActionsWorld w;
        auto slow = Read<Tumblewick::Level::Data::GameActionSlowMotion>(
            R"({"$type": "GameActionSlowMotion", "SpeedMultiplier": 0.4, "EndConditions": )" + Timer(1) + "}");
        // From here the test counts steps and not seconds, because the Seconds helper assumes a
        // time scale of 1.
        w.Start(slow);
        EXPECT_EQ(engine::Time::TimeScale(), 0.4f);
        w.Steps(19); // a physics step at 0.4 is 0.05 s of real time: 0.95 s of the action's 1
        ASSERT_TRUE(w.Running(slow));
        EXPECT_NEAR(slow->Timer, 0.95f, 0.001f);
        // A pause, then the pause service's resume to 1: the slow motion starts again from 0.
        engine::Forget(w.bus->Dispatch(std::make_shared<Tumblewick::Pause::Events::PauseGameEvent>(true)));
        engine::Time::SetTimeScale(1.f);
        engine::Forget(w.bus->Dispatch(std::make_shared<Tumblewick::Pause::Events::PauseGameEvent>(false)));
        EXPECT_EQ(engine::Time::TimeScale(), 0.4f);
        EXPECT_EQ(slow->Timer, 0.f);
        if (byDeath) {
            // No step follows: the death event by itself must end the action and put the time
            // scale back.
            engine::Forget(w.bus->Dispatch(Events::CharacterDeathEvent{}));
        } else {
            w.Steps(19);
            EXPECT_TRUE(w.Running(slow));
            // The restarted timer stood at 19 x 0.05 = 0.95 s; two more steps bring it to 1.05 s,
            // past the limit of 1 s.
            w.Steps(2);
        }
        EXPECT_FALSE(w.Running(slow));
        EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    }
}

TEST(PowerUps, TakeTheirDurationAtEachStartAndWarnOfAnUnknownId) {
    ActionsWorld w;
    LoggerOn logger;
    engine::LogCapture capture;
    auto collected = Listen<Events::PowerUpCollectedEvent>(w, "collected");
    auto gloves = Gloves();
    w.Start(gloves);
    EXPECT_EQ(gloves->MaxTime(), 4.f); // level 2 of the gloves
    ASSERT_EQ(collected->Seen.size(), 1u);
    EXPECT_EQ(collected->Seen[0].GameAction, gloves);
    EXPECT_EQ(w.audio->Played, std::vector<std::string>{"SFX_powerup_on"});
    EXPECT_EQ(w.analytics->Names(), std::vector<std::string>{"GAME_POWERUP_COLLECTED"});
    EXPECT_EQ(capture.Count(engine::LogType::Warning), 0u);

    // An upgrade between two runs of it counts at the next start.
    w.Seconds(5.f);
    // The level picks the duration: level 1 is the first entry, 8 s. The 5 s before it let the
    // first run of 4 s end, so this is a new start and not a reset of a running one.
    w.powerups->Models[0]->PowerupVo->Level = 1;
    w.Start(gloves);
    EXPECT_EQ(gloves->MaxTime(), 8.f);

    w.Seconds(8.1f);
    auto unknown = Gloves("boots");
    w.Start(unknown);
    // No model has the id "boots", so the authored time stays in force, at the price of one
    // warning that names the id.
    EXPECT_EQ(unknown->MaxTime(), 99.f);
    EXPECT_EQ(capture.Count(engine::LogType::Warning), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogType::Warning, "boots"));
}

TEST(GlovesAction, BreakWhatTheyHitForCoinsAndReportTheCountAtTheirEnd) {
    ActionsWorld w;
    auto stopped = Listen<Events::PunchOMaticStoppedEvent>(w, "gloves-stopped");
    auto gloves = Gloves();
    w.Start(gloves);
    for (auto tag : {GameActionTag::HasInvincibility, GameActionTag::AllowBreakObstacles, GameActionTag::MakeAllObstacleDestructibles,
                     GameActionTag::SwitchLaneIgnoringCollision})
        EXPECT_TRUE(w.service->EvaluateTag(tag));

    // Marked as not destroyable, yet it must break like the car: the gloves' tags cover obstacles
    // that nothing else could break.
    auto wall = w.Place(1, 0, 15, "", /*destroyable*/ false);
    auto car = w.Place(2, 0, 20);
    // Drops the pick-up sound, so that the list below holds just the sounds of the two hits.
    w.audio->Played.clear();
    EXPECT_FALSE(w.Collide(Position(1, 0, 15.f, 0.5f)));
    EXPECT_FALSE(w.Collide(Position(2, 0, 20.f, 0.5f)));
    EXPECT_EQ(wall->Breaks + car->Breaks, 2);
    // Two broken obstacles at a CoinsRewardOnDestroy of 5 each.
    EXPECT_EQ(w.coins->GetCoins(), 10);
    EXPECT_EQ(w.audio->Played, (std::vector<std::string>{"SFX_smash", "SFX_character_collect_coin", "SFX_smash", "SFX_character_collect_coin"}));

    // The before-stop blinking comes its 1 s before the end of the 4 s; the end takes the tags away.
    w.Seconds(2.9f);
    EXPECT_FALSE(w.Running(gloves->BlinkBeforeStop()));
    w.Seconds(0.2f);
    EXPECT_TRUE(w.Running(gloves->BlinkBeforeStop()));
    // Now 4.1 s into a run of 4 s. The blinking before the stop began at about 3 s with 1 s to
    // run, so it ends along with the gloves.
    w.Seconds(1.f);
    EXPECT_FALSE(w.Running(gloves));
    EXPECT_FALSE(w.Running(gloves->BlinkBeforeStop()));
    EXPECT_TRUE(w.Running(gloves->BlinkAfterStop()));
    EXPECT_FALSE(w.service->EvaluateTag(GameActionTag::AllowBreakObstacles));
    EXPECT_EQ(stopped->Seen.size(), 1u);
    // The number is the count of obstacles broken in this run.
    EXPECT_EQ(w.Completions(), std::vector<std::string>{"gloves 2"});

    // Gloves that end in a death report nothing, and the next run counts from 0.
    w.Start(gloves);
    w.Step();
    EXPECT_FALSE(w.Running(gloves->BlinkAfterStop())); // a new run stops the after-stop blinking
    w.Place(0, 0, 25);
    // One obstacle is broken in this second run. If the count outlived the death, the third run
    // would report 1 and not 0.
    EXPECT_FALSE(w.Collide(Position(0, 0, 25.f, 0.5f)));
    engine::Forget(w.bus->Dispatch(Events::CharacterDeathEvent{}));
    w.Start(gloves);
    w.Seconds(4.1f);
    EXPECT_EQ(w.Completions(), (std::vector<std::string>{"gloves 2", "gloves 0"}));
}

// A power-up whose set-up fails (the power-up service cannot read its title data) does not run
// half made: the start's failure goes on to the caller, no step or hit reaches the action, and the
// failed start is not tried again at every step.
TEST(PowerUps, OneWhoseSetUpFailsNeverRunsHalfMade) {
    for (const bool rocket : {false, true}) {
        SCOPED_TRACE(rocket ? "rocket" : "gloves");
        ActionsWorld w;
        w.powerups->FailWith = "the title data has no PowerupsModel";
        // The two builders return pointers to different classes, so one branch is converted to the
        // base pointer to give the conditional a common type.
        const std::shared_ptr<Tumblewick::Level::Data::GameAction> action =
            rocket ? std::shared_ptr<Tumblewick::Level::Data::GameAction>(Rocket()) : Gloves();
        w.service->StartAction(action);
        // The start is only queued above; the set-up, and with it the exception, happens in the
        // step.
        EXPECT_THROW(w.Step(), std::runtime_error);
        EXPECT_FALSE(w.Running(action));
        EXPECT_TRUE(w.service->ActiveActions().empty());
        // A start left in the queue would throw again in one of these steps.
        EXPECT_NO_THROW(w.Steps(3));
        // The hit that used to reach the half-made power-up is an ordinary one.
        w.Place(1, 0, 15);
        EXPECT_TRUE(w.Collide(Position(1, 0, 15.f, 0.5f)));
        EXPECT_EQ(w.coins->GetCoins(), 0);
        EXPECT_FALSE(w.service->EvaluateTag(GameActionTag::HasInvincibility));
    }
}

TEST(GlovesAction, APausableRunGivesUpItsTagsAndTimeOnABonusPath) {
    ActionsWorld w;
    auto gloves = Gloves();
    w.Start(gloves);
    w.Seconds(1.f);
    // Called directly on the action, and the tags must be gone at once, without a step in between.
    gloves->SetPause(true);
    EXPECT_FALSE(w.service->EvaluateTag(GameActionTag::HasInvincibility));
    // Far longer than the 3 s that remain, so a timer that went on during the pause would end the
    // gloves here.
    w.Seconds(10.f);
    EXPECT_TRUE(w.Running(gloves));
    gloves->SetPause(false);
    EXPECT_TRUE(w.service->EvaluateTag(GameActionTag::HasInvincibility));
    // 1 s before the pause plus 2.9 s after it is 3.9 s of 4; the next 0.2 s cross the limit.
    w.Seconds(2.9f);
    EXPECT_TRUE(w.Running(gloves));
    w.Seconds(0.2f);
    EXPECT_FALSE(w.Running(gloves));
}

TEST(RocketAction, PaysForItsFlightUnlessAHitEndsIt) {
    // Coins are 1.5 a second, rounded down: 10 s pay 15, and 5 s give 7.5 and so 7. The flight
    // that ends in a hit at 4 s pays nothing, though its report still carries the 4 seconds.
    struct Case {
        const char* Name;
        float HitAt;    // < 0: no hit
        bool Finish;    // the level ends at 5 s
        int Coins;
    } cases[] = {{"by time", -1.f, false, 15}, {"hit", 4.f, false, 0}, {"level end", -1.f, true, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ActionsWorld w;
        auto rocketStops = Listen<Events::RocketStoppedEvent>(w, "rocket-stopped");
        auto rocket = Rocket();
        w.Start(rocket);
        EXPECT_TRUE(w.service->EvaluateTag(GameActionTag::Rocket));
        w.Step(); // the acceleration, queued by the start
        EXPECT_TRUE(w.Running(rocket->AccelerationAction()));
        EXPECT_EQ(w.camera->Calls, std::vector<std::string>{"add 3"});
        // A world step does not update tweens, so the speed ramp is moved by hand through the
        // acceleration's whole 0.5 s, up to its MaxSpeed of 24.
        engine::Tweens::Update(engine::TweenClock::Scaled, 0.5f);
        EXPECT_EQ(w.rules->GetCurrentSpeed(), 24.f);

        if (c.HitAt >= 0.f) {
            w.Seconds(c.HitAt);
            // The extra JSON makes the obstacle a hole, which the stop event must pass on as
            // IsHoleCollision.
            auto barrier = w.Place(1, 0, 30, R"("IsHole": true)");
            EXPECT_FALSE(w.Collide(Position(1, 0, 30.f, 0.5f))); // survived, and broken
            EXPECT_EQ(barrier->Breaks, 1);
            // The stop is announced during the collision check itself; the rocket leaves the
            // active list, and the blinking for a hit starts, in the step after it.
            ASSERT_EQ(rocketStops->Seen.size(), 1u);
            EXPECT_TRUE(rocketStops->Seen[0].WithCollision);
            EXPECT_TRUE(rocketStops->Seen[0].IsHoleCollision);
            w.Step();
            EXPECT_FALSE(w.Running(rocket));
            EXPECT_TRUE(w.Running(rocket->BlinkOnHit()));
            EXPECT_EQ(w.Completions(), std::vector<std::string>{"rocket 4 obstacle"});
        } else if (c.Finish) {
            w.Seconds(5.f);
            engine::Forget(w.bus->Dispatch(Tumblewick::GameActions::GameActionFinishGameEvent{}));
            // Read without a further step: the report is sent while the finish event is handled.
            EXPECT_EQ(w.Completions(), std::vector<std::string>{"rocket 5"});
        } else {
            // With the one step above this is 7.92 s, just short of the slow-down at 10 - 2 = 8 s.
            w.Seconds(7.9f);
            EXPECT_FALSE(w.Running(rocket->DecelerationAction()));
            w.Seconds(0.2f); // 2 s before the end
            EXPECT_TRUE(w.Running(rocket->DecelerationAction()));
            EXPECT_FALSE(w.Running(rocket->AccelerationAction()));
            w.Seconds(2.f);
            EXPECT_FALSE(w.Running(rocket));
            EXPECT_TRUE(w.Running(rocket->BlinkAfterStop()));
            EXPECT_EQ(w.Completions(), std::vector<std::string>{"rocket 10"});
        }
        EXPECT_EQ(w.coins->GetCoins(), c.Coins);
    }
}

TEST(RocketAction, ASecondPickUpDuringTheSlowDownFliesOnAndPaysForTheWholeFlight) {
    ActionsWorld w;
    auto rocket = Rocket();
    w.Start(rocket);
    w.Seconds(9.f);
    ASSERT_TRUE(w.Running(rocket->DecelerationAction()));
    // Another rocket object: the running one is reset, the new one never starts.
    auto another = Rocket();
    // The service matches by class, so this start resets the running rocket. Its 10 s begin again,
    // while the 9 s already flown still count for the pay.
    w.Start(another);
    EXPECT_FALSE(w.Running(another));
    // The reset queues the acceleration, which needs this further step to start and take the place
    // of the slow-down.
    w.Step();
    EXPECT_FALSE(w.Running(rocket->DecelerationAction()));
    EXPECT_TRUE(w.Running(rocket->AccelerationAction()));
    // Together with the step above 9.92 s since the reset, so the rocket still flies; 0.2 s later
    // it has passed its 10 s.
    w.Seconds(9.9f);
    EXPECT_TRUE(w.Running(rocket));
    w.Seconds(0.2f);
    EXPECT_FALSE(w.Running(rocket));
    EXPECT_EQ(w.coins->GetCoins(), 28); // floor(1.5 x 19)
}

TEST(RocketAction, AHitWhileAnEarlierRocketsInvincibilityRunsIsIgnored) {
    ActionsWorld w;
    auto rocket = Rocket();
    w.Start(rocket);
    // Just past the end of the 10 s flight, so the 1 s of blinking that follows it has barely
    // begun when the next rocket starts.
    w.Seconds(10.1f);
    ASSERT_TRUE(w.Running(rocket->BlinkAfterStop()));
    // Kept to compare with later: the first flight has been paid, and the ignored hit must neither
    // add coins nor take any.
    const int paid = w.coins->GetCoins();
    w.Start(rocket);
    w.Place(1, 0, 30);
    EXPECT_FALSE(w.Collide(Position(1, 0, 30.f, 0.5f)));
    w.Step();
    EXPECT_TRUE(w.Running(rocket));
    // A hit that counted would have ended the rocket and cost it its reward, so both must still
    // stand.
    EXPECT_TRUE(rocket->AllowReward());
    EXPECT_EQ(w.coins->GetCoins(), paid);
}

TEST(RocketAction, AResumeFromPauseRestartsTheAccelerationUnlessSlowingDown) {
    ActionsWorld w;
    auto accelerations = Listen<Tumblewick::GameActions::Acceleration::AccelerationStartedEvent>(w, "acceleration");
    auto rocket = Rocket();
    w.Start(rocket);
    w.Step();
    auto pause = [&](bool paused) {
        engine::Forget(w.bus->Dispatch(std::make_shared<Tumblewick::Pause::Events::PauseGameEvent>(paused)));
        // The step lets an acceleration queued by the pause or the resume start before the test
        // looks at the count.
        w.Step();
    };
    pause(true);
    pause(false);
    // One event from the start of the flight and one from the resume.
    EXPECT_EQ(accelerations->Seen.size(), 2u); // the running acceleration was reset
    // Brings the flight to a little over 8.5 s, inside the slow-down that runs from 8 s to 10 s.
    w.Seconds(8.5f);
    ASSERT_TRUE(w.Running(rocket->DecelerationAction()));
    pause(true);
    pause(false);
    // Still two: a resume during the slow-down must not send the rocket back to full speed.
    EXPECT_EQ(accelerations->Seen.size(), 2u);
    EXPECT_FALSE(w.Running(rocket->AccelerationAction()));
}
