/*
 * Checks the gameplay rules against obstacles placed by hand: collisions, breaking, floor height,
 * lane changes, the finish and the speed, plus the coin counter. A typical test fills a fresh
 * world, puts tags on a running action, and then queries the rules or dispatches an event. Tags
 * count from the moment they are on a running action, so changing them on the held action affects
 * the next query. Effects are read back from break counts, grid cells, recorded events and the
 * shared log.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Logger/HKLogger.h"
#include "game/runner/Gameplay/Events/CoinCollectedEvent.h"
#include "game/runner/Gameplay/Intro/Events/StartOutroEvent.h"
#include "tests/game/runner/Gameplay/GameplaySupport.h"

using namespace runnertest;
using Tumblewick::GameActions::Enum::GameActionTag;
using Tumblewick::Level::Runtime::ObstacleClimbable;
using Tumblewick::Level::Runtime::ObstacleSlideable;
using Tumblewick::Level::Runtime::ObstacleTriggerable;
using Position = Tumblewick::DataStructures::OffsettedGridPosition;
namespace Events = Tumblewick::Gameplay::Events;

namespace {

// Like the rocket: a hit makes it break and survive.
class ShieldOnHit final : public Probe {
public:
    using Probe::Probe;
    // The tags appear while the hit is being handled, so the rules must read them after this call
    // for the same hit to break the obstacle and spare the hero.
    void OnHitObstacle(const std::shared_ptr<Tumblewick::Level::Runtime::Obstacle>&) override {
        Calls->push_back("shield");
        AddTag(GameActionTag::AllowBreakObstacles);
        AddTag(GameActionTag::HasInvincibility);
    }
};

// The obstacle found is dropped; tests judge a hit by the return value and its side effects. True
// means a deadly hit, so the result is false for an obstacle that is broken and survived.
bool Collide(GameplayWorld& w, Position at, bool sliding = false) {
    std::shared_ptr<Tumblewick::Level::Runtime::Obstacle> hit;
    return w.rules->CheckForCollision(at, {}, sliding, hit);
}

} // namespace

TEST(GameplayRules, HitObstacleBreaksAndKillsByTheTagsHeld) {
    // In these cases survival depends on HasInvincibility alone, while breaking needs
    // AllowBreakObstacles and an obstacle that is destroyable or made so by
    // MakeAllObstacleDestructibles. The fifth case therefore breaks the obstacle and still kills
    // the hero.
    struct Case {
        std::vector<GameActionTag> Tags;
        bool Destroyable, Dies, Broken;
    } cases[] = {
        {{}, true, true, false},
        {{GameActionTag::AllowBreakObstacles}, true, true, true},
        {{GameActionTag::AllowBreakObstacles}, false, true, false},
        {{GameActionTag::MakeAllObstacleDestructibles}, false, true, false},
        {{GameActionTag::AllowBreakObstacles, GameActionTag::MakeAllObstacleDestructibles}, false, true, true},
        {{GameActionTag::AllowBreakObstacles, GameActionTag::HasInvincibility}, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Tags.size() << " tags, destroyable " << c.Destroyable);
        GameplayWorld w;
        auto deaths = Listen<Events::CharacterDeathEvent>(w, "death");
        auto action = w.Hold({});
        for (auto tag : c.Tags) action->AddTag(tag);
        auto barrier = w.Place(1, 0, 15, "", c.Destroyable);
        EXPECT_EQ(Collide(w, Position(1, 0, 15.f, 0.5f)), c.Dies);
        EXPECT_EQ(barrier->Breaks, c.Broken ? 1 : 0);
        // Layers start at -1, so layer 0 sits at grid index 1.
        EXPECT_EQ(w.level->Grid.Get(1, 1, 15) == nullptr, c.Broken);
        ASSERT_EQ(deaths->Seen.size(), c.Dies ? 1u : 0u);
        if (c.Dies) {
            EXPECT_EQ(deaths->Seen[0].Row, 5); // the row inside its block, not row 15
            EXPECT_EQ(deaths->Seen[0].ObstacleId, "obstacle");
            EXPECT_EQ(deaths->Seen[0].BlockId, "B");
            EXPECT_EQ(deaths->Seen[0].CurrentSpeed, 10.f);
        }
    }
}

TEST(GameplayRules, SlidingPassesUnderAndAHitSeesTagsAddedByTheHitItself) {
    GameplayWorld w;
    w.Place<ObstacleSlideable>(1, 0, 6);
    EXPECT_FALSE(Collide(w, Position(1, 0, 6.f, 0.5f), true));
    EXPECT_TRUE(Collide(w, Position(1, 0, 6.f, 0.5f), false));

    // A shield that answers the hit event, and an obstacle carrying another one on top.
    auto hits = Listen<Events::HitObstacleEvent>(w, "hit-event");
    // Registered after the slide check, whose second collision is deadly, so that death is not
    // counted here.
    auto deaths = Listen<Events::CharacterDeathEvent>(w, "death");
    auto shield = std::make_shared<ShieldOnHit>("rocket", w.log);
    shield->EndAfter(100.f);
    w.service->StartAction(shield);
    w.service->CheckCompletedActions();
    auto car = w.Place(1, 0, 12, R"("Height": 1)");
    auto rider = w.Place(1, 1, 12);
    w.log->clear();
    EXPECT_FALSE(Collide(w, Position(1, 0, 12.f, 0.5f)));
    EXPECT_EQ(*w.log, (Log{"shield", "hit-event"})); // the action service listens first
    EXPECT_EQ(car->Breaks, 1);
    // The hero's layer meets the car alone: the rider stands one layer above and breaks along with
    // it, which also empties grid index 2.
    EXPECT_EQ(rider->Breaks, 1);
    EXPECT_EQ(w.level->Grid.Get(1, 2, 12), nullptr);
    EXPECT_TRUE(deaths->Seen.empty());

    // An inactive obstacle is no hit.
    auto hidden = w.Place(2, 0, 12);
    hidden->GetGameObject()->SetActive(false);
    // The hidden obstacle is still in the grid, so the query has to look at its active state.
    EXPECT_FALSE(Collide(w, Position(2, 0, 12.f, 0.5f)));
    EXPECT_EQ(hits->Seen.size(), 1u);
}

TEST(GameplayRules, BreakingAnObstacleClearsOnlyItsCellsInsideTheGrid) {
    Hearthkit::Logger::HKLogger::SetSettings(std::make_shared<Hearthkit::Logger::LoggerSettings>(), nullptr);
    GameplayWorld w; // lanes 0..2, layers -1..2, rows 0..39
    w.Hold({GameActionTag::AllowBreakObstacles, GameActionTag::HasInvincibility});
    // Past the grid's top layer and its last row: only data that skipped the load checks gets here.
    auto tall = w.Place(1, 0, 37, R"("Height": 5, "Size": 5)");
    // Opened after Place, which itself writes cells beyond the grid, so that the capture covers
    // just the break. The obstacle spans layers 0 to 4 and rows 37 to 41, of which layers 0 to 2
    // and rows 37 to 39 exist.
    engine::LogCapture capture;
    EXPECT_FALSE(Collide(w, Position(1, 0, 37.f, 0.5f)));
    EXPECT_EQ(tall->Breaks, 1);
    for (int layer = 0; layer <= 2; ++layer)
        for (int row = 37; row <= 39; ++row) EXPECT_EQ(w.level->Grid.Get(1, layer + 1, row), nullptr) << layer << ", " << row;
    EXPECT_EQ(capture.Conditions(engine::LogType::Error), std::vector<std::string>{}) << "no write outside the grid";
    Hearthkit::Logger::HKLogger::SetSettings(nullptr, nullptr);
}

TEST(GameplayRules, FloorQuery) {
    // The last number of a position is its length along the rows: from 5.6 with length 1 it
    // reaches 6.6 and covers 0.4 of row 5, too little to fall in. YLevel -1 means the floor is a
    // level down in the hole, 0 the ground and 1 the top of the step-over.
    struct Case {
        const char* Name;
        Position At;
        std::vector<GameActionTag> Tags;
        float YLevel;
    } cases[] = {
        {"hole overlapping by 1", Position(0, 0, 5.f, 1.f), {}, -1.f},
        {"hole overlapping by 0.4", Position(0, 0, 5.6f, 1.f), {}, 0.f},
        {"hole with gloves", Position(0, 0, 5.f, 1.f), {GameActionTag::AllowBreakObstacles}, 0.f},
        {"hole while invincible", Position(0, 0, 5.f, 1.f), {GameActionTag::HasInvincibility}, 0.f},
        {"hole with rocket", Position(0, 0, 5.f, 1.f), {GameActionTag::Rocket}, 0.f},
        {"hidden hole", Position(1, 0, 5.f, 1.f), {}, 0.f},
        {"step-over one level lower", Position(2, 1, 5.f, 0.5f), {}, 1.f},
        {"step-over at the hero's level", Position(2, 0, 5.f, 0.5f), {}, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        GameplayWorld w;
        w.Place(0, -1, 5, R"("IsHole": true)");
        w.Place(1, -1, 5, R"("IsHole": true)")->GetGameObject()->SetActive(false);
        w.Place(2, 0, 5, R"("AllowsSteppingOver": true, "AllowsRunningOver": true)");
        auto action = w.Hold({});
        for (auto tag : c.Tags) action->AddTag(tag);
        EXPECT_EQ(w.rules->GetFloorInfo(c.At).YLevel, c.YLevel);
    }
    GameplayWorld w;
    // The ramp covers rows 4 to 7 and rises by one level, so a hero at row 5 stands strictly
    // between 0 and 1.
    w.Place<ObstacleClimbable>(1, 0, 4, R"("Size": 4, "Height": 1, "AllowsSteppingOver": true)");
    const auto ramp = w.rules->GetFloorInfo(Position(1, 0, 5.f, 0.5f));
    EXPECT_GT(ramp.YLevel, 0.f);
    EXPECT_LT(ramp.YLevel, 1.f);
    EXPECT_GT(ramp.Slope, 0.f);
    // With gloves a hole under the hero is met as an obstacle at his level.
    w.Place(0, -1, 8, R"("IsHole": true)");
    w.Hold({GameActionTag::AllowBreakObstacles});
    std::shared_ptr<Tumblewick::Level::Runtime::Obstacle> met;
    EXPECT_TRUE(w.rules->IsOverlappingObstacle(Position(0, 0, 8.f, 0.5f), met, 0.f));
}

// The deeper threshold looks past a cell overlapped too little to a later one: a plain obstacle in
// the hero's row overlapped by 0.3, a hole in the next row overlapped by 0.7.
TEST(GameplayRules, FloorQueryFindsAHoleBeyondAShallowOverlap) {
    GameplayWorld w;
    w.Place(0, -1, 5);
    w.Place(0, -1, 6, R"("IsHole": true)");
    EXPECT_EQ(w.rules->GetFloorInfo(Position(0, 0, 5.7f, 1.f)).YLevel, -1.f);
    EXPECT_EQ(w.rules->GetFloorInfo(Position(0, 0, 5.2f, 1.f)).YLevel, 0.f); // the hole overlapped by 0.2 only
}

// The grid holds obstacles weakly: the reads that take no reference find nothing once an obstacle
// is freed, nor outside the grid.
TEST(GameplayRules, TheGridFindsNoFreedObstacle) {
    // Indices are raw here, with no shift for the lowest layer: lanes 0 to 2, layers 0 to 3 and
    // rows 0 to 9 are valid.
    Tumblewick::Level::CollisionGrid grid(3, 4, 10);
    auto obstacle = std::make_shared<Tumblewick::Level::Runtime::Obstacle>();
    ASSERT_TRUE(grid.Set(1, 2, 3, obstacle));
    EXPECT_EQ(grid.Find(1, 2, 3), obstacle.get());
    EXPECT_EQ(grid.Find(1, 2, 4), nullptr);
    EXPECT_EQ(grid.Find(3, 2, 3), nullptr);
    EXPECT_EQ(grid.Find(1, -1, 3), nullptr);
    // Frees the obstacle, as the grid's reference does not keep it alive. A pointer from Find is
    // thus good only while someone else owns the obstacle.
    obstacle.reset();
    EXPECT_EQ(grid.Find(1, 2, 3), nullptr);
    EXPECT_EQ(grid.Get(1, 2, 3), nullptr);
}

TEST(GameplayRules, CanMoveToLane) {
    GameplayWorld w;
    Hero hero;
    w.Place(0, 0, 5);
    w.Place<ObstacleTriggerable>(2, 0, 5);
    for (int lane : {-1, 3}) EXPECT_FALSE(w.rules->CanMoveToLane(hero, lane, 0.f, 0.2f)) << lane;
    // Lane 2 holds a triggerable obstacle, which does not block the move as the plain one in lane
    // 0 does.
    EXPECT_TRUE(w.rules->CanMoveToLane(hero, 2, 0.f, 0.2f));
    EXPECT_FALSE(w.rules->CanMoveToLane(hero, 0, 0.f, 0.2f));
    w.Hold({GameActionTag::SwitchLaneIgnoringCollision});
    EXPECT_TRUE(w.rules->CanMoveToLane(hero, 0, 0.f, 0.2f));
    EXPECT_TRUE(w.rules->IsFallingEnabled());

    // On a platform that goes on in the next lane, the move does not start a fall.
    GameplayWorld p;
    for (int lane : {1, 2})
        for (int row : {4, 5, 6, 7}) p.Place(lane, 0, row, R"("AllowsSteppingOver": true, "AllowsRunningOver": true)");
    Hero up;
    up.Position = Position(1, 1, 5.f, 0.5f);
    up.Height = 1.f;
    // This query changes state: because the platform's top continues at height 1 in lane 2, asking
    // about the move also turns falling off.
    EXPECT_TRUE(p.rules->CanMoveToLane(up, 2, 0.f, 0.1f));
    EXPECT_FALSE(p.rules->IsFallingEnabled());
    // A start or a resume sets it again.
    engine::Forget(p.bus->Dispatch(Events::StartGameEvent{}));
    EXPECT_TRUE(p.rules->IsFallingEnabled());
    p.rules->SetFallingEnabled(false);
    engine::Forget(p.bus->Dispatch(Events::ResumeGameEvent{}));
    EXPECT_TRUE(p.rules->IsFallingEnabled());
}

TEST(GameplayRules, TheFinishIsDetectedOnceAndAShorterRebuildStartsAtRowZero) {
    GameplayWorld w;
    auto outros = Listen<Tumblewick::Gameplay::Intro::Events::StartOutroEvent>(w, "outro");
    engine::Forget(w.bus->Dispatch(Events::StartGameEvent{}));
    w.Place(1, 0, 2);
    EXPECT_FALSE(Collide(w, Position(1, 0, 40.f, 0.5f)));
    // Takes no position, so it works from the row last passed to the collision check; row 40 is
    // one past the last row. Without the Collide call before it there would be no finish.
    EXPECT_FALSE(w.rules->CheckSegmentChange());
    EXPECT_TRUE(w.rules->InFinishedState());
    w.rules->CheckSegmentChange();
    EXPECT_EQ(outros->Seen.size(), 1u);
    EXPECT_FALSE(Collide(w, Position(1, 0, 2.f, 0.5f))); // no collisions once finished

    // A long run that ends by death, then a shorter level: no finish without a run.
    GameplayWorld r;
    auto rOutros = Listen<Tumblewick::Gameplay::Intro::Events::StartOutroEvent>(r, "outro");
    r.level->Length = 200;
    engine::Forget(r.bus->Dispatch(Events::StartGameEvent{}));
    // Leaves 150 as the last known row. If the rebuild kept it, it would lie past the new length
    // of 40 and could count as a finish; the recorded segment check at row 0 shows that it was
    // cleared.
    Collide(r, Position(1, 0, 150.f, 0.5f));
    r.level->Length = 40;
    r.level->SegmentStarts = {0};
    r.level->SegmentChecks.clear();
    r.BuildLevel();
    EXPECT_TRUE(rOutros->Seen.empty());
    EXPECT_EQ(r.level->SegmentChecks, (std::vector<int>{0}));
    EXPECT_FALSE(r.rules->InRaceState());
}

TEST(GameplayRules, SpeedFollowsTheSegmentUnlessACustomSpeedActionRuns) {
    GameplayWorld w;
    EXPECT_EQ(w.rules->GetCurrentSpeed(), 10.f);
    auto boost = w.Hold({GameActionTag::CustomSpeed});
    using Accel = Tumblewick::GameActions::Acceleration::AccelerationStartedEvent;
    using Restore = Tumblewick::GameActions::RestoreSpeed::RestoreSpeedStartedEvent;
    engine::Forget(w.bus->Dispatch(Accel(Tumblewick::GameActions::Acceleration::StartingSpeed::CurrentSegment, 20.f, 1.f)));
    EXPECT_EQ(w.rules->GetCurrentSpeed(), 10.f);
    engine::Tweens::Update(engine::TweenClock::Scaled, 0.5f);
    EXPECT_GT(w.rules->GetCurrentSpeed(), 10.f);
    EXPECT_LT(w.rules->GetCurrentSpeed(), 20.f);
    engine::Tweens::Update(engine::TweenClock::Scaled, 0.5f);
    EXPECT_EQ(w.rules->GetCurrentSpeed(), 20.f);
    w.level->SegmentSpeed = 12.f; // the segment's speed is ignored meanwhile
    EXPECT_EQ(w.rules->GetCurrentSpeed(), 20.f);

    // Restore from the current speed and from zero.
    engine::Forget(w.bus->Dispatch(Restore(1.f, Tumblewick::GameActions::RestoreSpeed::StartingSpeed::CurrentSpeed)));
    EXPECT_EQ(w.rules->GetCurrentSpeed(), 20.f);
    engine::Tweens::Update(engine::TweenClock::Scaled, 1.f);
    // The restore aims at the segment's speed, now 12, not at the 10 from which the acceleration
    // started.
    EXPECT_EQ(w.rules->GetCurrentSpeed(), 12.f);
    engine::Forget(w.bus->Dispatch(Restore(1.f, Tumblewick::GameActions::RestoreSpeed::StartingSpeed::Zero)));
    EXPECT_EQ(w.rules->GetCurrentSpeed(), 0.f);
    engine::Forget(w.bus->Dispatch(Accel(Tumblewick::GameActions::Acceleration::StartingSpeed::Zero, 30.f, 0.f)));
    EXPECT_EQ(w.rules->GetCurrentSpeed(), 30.f); // no time: at once, and it replaced the restore tween
    // A restore tween still alive would pull the speed to 12 within this second.
    engine::Tweens::Update(engine::TweenClock::Scaled, 1.f);
    EXPECT_EQ(w.rules->GetCurrentSpeed(), 30.f);

    // Without the tag the speed comes straight from the segment again, whatever custom value was
    // left behind.
    boost->RemoveTag(GameActionTag::CustomSpeed);
    EXPECT_EQ(w.rules->GetCurrentSpeed(), 12.f);
}

TEST(CoinCollected, CountsAnnouncesAndResetsAtTheStart) {
    GameplayWorld w;
    auto announced = Listen<Events::CoinCollectedEvent>(w, "coins");
    w.coins->CollectCoins(1);
    w.coins->CollectCoins(5);
    EXPECT_EQ(w.coins->GetCoins(), 6);
    // One event per call, not per coin: two calls for six coins. The reset below is silent, so the
    // number of events stays at two.
    EXPECT_EQ(announced->Seen.size(), 2u);
    engine::Forget(w.bus->Dispatch(Events::StartGameEvent{}));
    EXPECT_EQ(w.coins->GetCoins(), 0);
    EXPECT_EQ(announced->Seen.size(), 2u);
    engine::Forget(w.bus->Dispatch(Events::QuitGameEvent{}));
    EXPECT_EQ(w.camera->Calls, (std::vector<std::string>{"remove all"}));
}
