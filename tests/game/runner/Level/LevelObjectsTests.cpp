/*
 * Checks how placed level objects behave as a hero comes along the track. The fixture builds a
 * level from a content pack of many object kinds, and the tests then play the hero's part: they
 * dispatch row, speed, death and resume events on the world's bus, run frames to let time pass,
 * and call the trigger and collection methods directly. Results are read from the objects
 * themselves and from the lists in which the world's audio and actions record what was played,
 * started or collected. The last two tests need no level and put single components into an empty
 * scene with a bus of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenAnimation.h"
#include "game/runner/Gameplay/Events/CharacterChangedSpeed.h"
#include "game/runner/Gameplay/Events/CharacterDeathEvent.h"
#include "game/runner/Gameplay/Events/CharacterReachedNewRow.h"
#include "game/runner/Gameplay/Events/ResumeGameEvent.h"
#include "game/runner/Level/Data/ObstacleData.h"
#include "game/runner/Level/RowListeners.h"
#include "game/runner/Level/Runtime/Collectable.h"
#include "game/runner/Level/Runtime/DribbinController.h"
#include "game/runner/Level/Runtime/Environment.h"
#include "game/runner/Level/Runtime/ObstacleAnimated.h"
#include "game/runner/Level/Runtime/ObstacleDynamic.h"
#include "game/runner/Level/Runtime/ObstacleKinds.h"
#include "game/runner/Level/Runtime/ObstacleTriggerableByDistance.h"
#include "tests/game/runner/support/KindsPack.h"
#include "tests/game/runner/support/RunnerFixture.h"

namespace Runtime = Tumblewick::Level::Runtime;
namespace Events = Tumblewick::Gameplay::Events;
using Tumblewick::DataStructures::OffsettedGridPosition;

namespace {

// Builds a fresh level for each test, so that obstacles already activated or coins already taken
// in one test do not matter to the next.
class LevelObjectsTest : public ::testing::Test {
protected:
    LevelObjectsTest() : world(PackRoot()) { level = world.Build(); }
    // Runs while world is being constructed. Besides returning the folder it stores the opened
    // database in the fixture, which keeps it alive as long as the world.
    std::filesystem::path PackRoot() {
        db = pack.Open();
        return db->Index().Root();
    }
    // Takes the layer as the content writes it and adds 1, because the matrix also holds the layer
    // below the floor: layer 0 is index 1. The result is null for an empty cell and also for an
    // obstacle of a kind other than T.
    template <class T = Runtime::Obstacle>
    std::shared_ptr<T> At(int lane, int layer, int row) {
        return std::dynamic_pointer_cast<T>(world.levels->GetSegmentCollisionMatrix().Get(lane, layer + 1, row));
    }
    // The tests look at the outcome on the very next line, so listeners have to do their work
    // inside Dispatch and not in a later frame. The same holds for ChangeSpeed.
    void ReachRow(int z, float speed = 10.f) { engine::Forget(world.bus->Dispatch(Events::CharacterReachedNewRow(z, speed))); }
    void ChangeSpeed(float z, float speed) { engine::Forget(world.bus->Dispatch(std::make_shared<Events::CharacterChangedSpeed>(z, speed))); }
    // A frame is 0.02 s, so 50 steps make one second.
    void Steps(int count) { world.player.RunFrames(count); }
    std::shared_ptr<Runtime::Collectable> CollectableAt(std::size_t index) { return world.levels->GetSegmentCollectables().at(index); }

    // The order of these members matters. The initialiser of world calls PackRoot, which opens
    // pack and assigns db, so both must be constructed before it. In the other direction, level
    // and world are destroyed before the database and the pack.
    runnertest::ContentPack pack = runnertest::KindsPack();
    std::unique_ptr<engine::content::ContentDatabase> db;
    runnertest::RunnerWorld world;
    std::shared_ptr<engine::GameObject> level;
};

} // namespace

TEST_F(LevelObjectsTest, EachKindAnswersTheRulesQuestions) {
    // Collider and trigger exclude each other in these rows: the speed pad reacts without
    // blocking, and the ramp does neither because it acts through its floor height. The moving
    // obstacle is asked before any row event, so it already counts as a collider while it waits.
    struct Case {
        const char* Name;
        int Lane, Row;
        bool Collider, Trigger, Slide;
    } cases[] = {
        {"plain", 0, 5, true, false, false},     {"slideable", 1, 5, true, false, true},
        {"ramp", 1, 10, false, false, false},    {"speed pad", 0, 30, false, true, false},
        {"animated", 2, 60, true, false, false}, {"moving", 1, 100, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto obstacle = At(c.Lane, 0, c.Row);
        ASSERT_TRUE(obstacle);
        EXPECT_EQ(obstacle->IsColliderEnabled(), c.Collider);
        EXPECT_EQ(obstacle->IsTriggerEnabled(), c.Trigger);
        EXPECT_EQ(obstacle->TestSlide(), c.Slide);
    }
    At(0, 0, 5)->PlayCollisionSound();
    At(1, 0, 5)->PlayCollisionSound(); // None: nothing
    // Comparing the whole list shows both that the first obstacle played its sound and that the
    // second added nothing.
    EXPECT_EQ(world.audio->Played, std::vector<std::string>{"SFX_collision_major"});
}

// A height of 0.5 is refused and 0.1 accepted, so the limit for being on the ground lies between
// them. The refused call must not use up the pad's one start.
TEST_F(LevelObjectsTest, TheSpeedPadStartsItsActionOncePerLendAndOnlyOnTheGround) {
    auto pad = At<Runtime::ObstacleSpeedbooster>(0, 0, 30);
    ASSERT_TRUE(pad);
    pad->HandleTrigger({0, 0.5f, 30});
    EXPECT_TRUE(world.actions->Started.empty()) << "in the air";
    pad->HandleTrigger({0, 0.1f, 30});
    // This call is low enough too, so nothing but the pad's memory of having started keeps the
    // count at 1. Switching the object off and on clears that memory.
    pad->HandleTrigger({0, 0.05f, 30});
    ASSERT_EQ(world.actions->Started.size(), 1u);
    EXPECT_EQ(world.actions->Started[0], std::dynamic_pointer_cast<Tumblewick::Level::Data::ObstacleTriggerableData>(pad->ResolvedData())->GameAction());
    pad->GetGameObject()->SetActive(false); // back to the pool and lent again
    pad->GetGameObject()->SetActive(true);
    pad->HandleTrigger({0, 0.f, 30});
    EXPECT_EQ(world.actions->Started.size(), 2u);
}

// Both ramps are 4 rows long and rise by 1, which gives the slope atan(0.25). They differ in the
// end of the hero's box that is measured and in the sign of the slope.
TEST_F(LevelObjectsTest, RampsGiveAFloorThatRisesAlongTheTrackAndTheirSlope) {
    auto ramp = At<Runtime::ObstacleClimbable>(1, 0, 10);
    auto inverted = At<Runtime::ObstacleClimbable>(2, 0, 20);
    ASSERT_TRUE(ramp && inverted);
    // The ramp starts at row 10: the box 11 to 12 is measured at 12, and (12 - 10) / 4 = 0.5. The
    // inverted one starts at row 20 and takes the near end: (22 - 20) / 4 = 0.5 and (23 - 20) / 4
    // = 0.75. Outside the ramp the height is held at its bottom or top. The position names lane 1
    // for both ramps, so the floor must come from z alone.
    struct Case {
        Runtime::ObstacleClimbable* Ramp;
        float Z, Length, Floor;
    } cases[] = {
        {ramp.get(), 11.f, 1.f, 0.5f},      // box 11..12: measured at its far end 12
        {ramp.get(), 8.f, 1.f, 0.f},        // before the ramp: its layer
        {ramp.get(), 15.f, 1.f, 1.f},       // past it: its top
        {inverted.get(), 22.f, 1.f, 0.5f},  // box 22..23: measured at its near end 22, still rising with z
        {inverted.get(), 23.f, 1.f, 0.75f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.Ramp->GetFloorYLevel(OffsettedGridPosition(1, 0, c.Z, c.Length)), c.Floor) << c.Z;
    EXPECT_NEAR(ramp->GetSlope(), std::atan(0.25f), 1e-6f);
    EXPECT_NEAR(inverted->GetSlope(), -std::atan(0.25f), 1e-6f);
}

// The distance is speed times a time of 2 s, so speed 10 gives 20 rows, and it has to be worked
// out again at each speed change.
TEST_F(LevelObjectsTest, TimeToReachActivatesWithinSpeedTimesTimeAndFollowsSpeedChanges) {
    auto animated = At<Tumblewick::ObstacleAnimated>(2, 0, 60);
    ASSERT_TRUE(animated);
    EXPECT_FLOAT_EQ(animated->DistanceUntilActive(), 20.f) << "speed 10 at the lend";
    ReachRow(40);
    EXPECT_FALSE(animated->IsActivated()) << "20 rows away is not fewer than 20";
    // The distance becomes 0 * 2 = 0. At row 60 the hero is 0 rows away, which is not fewer than
    // 0; at row 61 he is -1 away, which is.
    ChangeSpeed(40.f, 0.f);
    ReachRow(59);
    ReachRow(60);
    EXPECT_FALSE(animated->IsActivated()) << "at speed 0 only once the hero is past it";
    ReachRow(61);
    ASSERT_TRUE(animated->IsActivated());
    auto dust = animated->GetGameObject()->GetTransform()->Find("Root/Dust")->GetGameObject();
    EXPECT_EQ(dust->GetComponent<engine::ParticleSystem>()->PlayCount(), 1);
    EXPECT_EQ(dust->GetTransform()->Find("Sparks")->GetGameObject()->GetComponent<engine::ParticleSystem>()->PlayCount(), 1)
        << "played with its children";
    EXPECT_TRUE(animated->GetGameObject()->GetTransform()->Find("Root")->GetGameObject()->GetComponent<engine::TweenAnimation>()->IsPlaying());
    // The distance test still holds at this row, so a second burst is held back by the activated
    // state alone.
    ReachRow(62);
    EXPECT_EQ(dust->GetComponent<engine::ParticleSystem>()->PlayCount(), 1) << "once per lend";
}

// Waiting obstacles are filed under the row from which they may have to act, so a row event need
// not reach the ones still far ahead. Three states are told apart: held, armed (called for each
// new row) and let go after acting.
TEST_F(LevelObjectsTest, ObstaclesWaitingForTheHeroAreCalledOnlyFromTheirFirstRowOn) {
    const auto rows = world.levels->GetRowListeners();
    ASSERT_TRUE(rows);
    auto car = At<Runtime::ObstacleDynamic>(1, 0, 100);         // within 30 rows: from row 70
    auto animated = At<Tumblewick::ObstacleAnimated>(2, 0, 60); // within 2 s at speed 10: from row 40
    ASSERT_TRUE(car && animated);
    EXPECT_TRUE(rows->Holds(*car) && rows->Holds(*animated));
    ReachRow(39);
    EXPECT_FALSE(rows->IsArmed(*car));
    EXPECT_FALSE(rows->IsArmed(*animated));
    // The obstacle at row 60 can first act at row 41, when it is 19 rows away. Arming it at row 60
    // - 20 = 40 leaves one row to spare.
    ReachRow(40);
    EXPECT_TRUE(rows->IsArmed(*animated)) << "called from the row before the first it can act at";
    EXPECT_FALSE(animated->IsActivated());
    ChangeSpeed(40.f, 0.f); // 0 rows ahead: filed again under its own row
    EXPECT_FALSE(rows->IsArmed(*animated));
    ReachRow(41);
    EXPECT_FALSE(animated->IsActivated());
    // The new starting row, 60 - 40 = 20, is already behind the hero. Filed to wait for that row
    // it would not be called again, so it must be armed straight away.
    ChangeSpeed(41.f, 20.f); // 40 rows ahead: armed at once
    EXPECT_TRUE(rows->IsArmed(*animated));
    ReachRow(42);
    EXPECT_TRUE(animated->IsActivated());
    EXPECT_FALSE(rows->Holds(*animated)) << "acted: no longer listening";
    ReachRow(69);
    EXPECT_FALSE(car->IsActivated());
    EXPECT_FALSE(rows->IsArmed(*car));
    // The car counts its distance inclusively: 100 - 70 = 30 rows is near enough, whereas the
    // animated obstacle needs strictly fewer than its distance.
    ReachRow(70);
    EXPECT_TRUE(car->IsActivated());
    EXPECT_FALSE(rows->Holds(*car));
}

// Follows one car through its whole life: hidden and waiting, started ahead of its row so that it
// meets the hero there, driving on past it, and at last giving up its cells and its coins.
TEST_F(LevelObjectsTest, TheCarIsTimedToReachItsRowWithTheHeroThenFreesItsCellsAndReturnsItsRiders) {
    auto car = At<Runtime::ObstacleDynamic>(1, 0, 100);
    ASSERT_TRUE(car);
    auto body = car->GetGameObject()->GetTransform()->Find("Body");
    ASSERT_EQ(car->AttachedCollectables().size(), 2u);
    EXPECT_FALSE(body->GetGameObject()->ActiveSelf()) << "hidden until active";
    const engine::Vector3 coinWorld = car->AttachedCollectables()[0]->GetTransform()->Position();
    EXPECT_EQ(coinWorld, engine::Vector3(1, 1.5f, 100)) << "reparented keeping its world placement";
    EXPECT_TRUE(car->AttachedCollectables()[0]->GetTransform()->IsChildOf(*body));

    ReachRow(69);
    EXPECT_FALSE(car->IsActivated());
    ReachRow(70);
    ASSERT_TRUE(car->IsActivated());
    // The hero has 100 - 70 rows to go, less 0.75, at speed 10: 29.25 / 10 = 2.925 s. The car
    // drives at 5, so it is set 2.925 * 5 = 14.625 beyond its row and arrives at the same moment.
    EXPECT_FLOAT_EQ(car->TimeUntilHeroReachesPosition(), 2.925f);
    EXPECT_NEAR(body->Position().Z - car->OriginalPosition(), 2.925f * 5.f, 1e-3f);
    EXPECT_TRUE(body->GetGameObject()->ActiveSelf());

    Steps(147); // 2.94 s
    // 2.94 s is 0.015 s after the meeting, by which time the car is 0.075 past its row, inside the
    // tolerance of 0.1.
    EXPECT_NEAR(body->Position().Z, car->OriginalPosition(), 0.1f);
    EXPECT_TRUE(car->IsCheckingMoveCollision());
    EXPECT_EQ(world.audio->Played, std::vector<std::string>{"SFX_car_big"});
    // While it drives, the matrix still holds the car at the cell it was placed in. The cells are
    // freed when the travel ends.
    EXPECT_EQ(At(1, 0, 100), car);
    // The 8 rows at speed 5 take 1.6 s, and 100 frames are 2 s, so the end is certainly passed.
    Steps(100); // past the end of its 8-row travel (1.6 s)
    EXPECT_FALSE(car->IsCheckingMoveCollision());
    EXPECT_EQ(At(1, 0, 100), nullptr);
    EXPECT_EQ(At(1, 0, 101), nullptr);
    EXPECT_FALSE(car->AttachedCollectables()[0]->ActiveSelf()) << "returned to its pool";
    EXPECT_FALSE(car->AttachedCollectables()[1]->ActiveSelf());
}

// A rider's place changes with its car, so the row where it was placed cannot decide whether it is
// near. It has to be offered at each of the positions tried, and the collection test then goes by
// where it is at that moment.
TEST_F(LevelObjectsTest, CollectablesRidingOnACarAreNearTheHeroWhereverHeIsAndCollectedWhereTheCarTakesThem) {
    auto car = At<Runtime::ObstacleDynamic>(1, 0, 100);
    ASSERT_TRUE(car);
    ASSERT_EQ(car->AttachedCollectables().size(), 2u);
    auto rider = car->AttachedCollectables()[0]->GetComponent<Runtime::Collectable>();
    ASSERT_TRUE(rider);
    std::vector<Runtime::Collectable*> near;
    for (float z : {0.f, 50.f, 100.f, 150.f}) {
        world.levels->GetCollectablesNear(OffsettedGridPosition(1, 1, z, 0.5f), near);
        EXPECT_NE(std::find(near.begin(), near.end(), rider.get()), near.end()) << z;
    }
    // Driven 30 rows back along the track, the coin is collected there, far from where it was placed.
    auto body = car->GetGameObject()->GetTransform()->Find("Body");
    // The body stays hidden until the car is activated. This test skips that step and shows and
    // moves the body by hand.
    body->GetGameObject()->SetActive(true);
    body->SetPosition(body->Position() - engine::Vector3(0, 0, 30));
    // The coin has gone from z 100 to z 70. A hero at 99.6 stands 0.4 before its old place and
    // gets nothing, while one at 69.6, with the same 0.4 to go, collects it.
    EXPECT_FALSE(rider->HandleCollection(OffsettedGridPosition(1, 1, 99.6f, 0.5f)));
    world.levels->GetCollectablesNear(OffsettedGridPosition(1, 1, 69.6f, 0.5f), near);
    ASSERT_NE(std::find(near.begin(), near.end(), rider.get()), near.end());
    EXPECT_TRUE(rider->HandleCollection(OffsettedGridPosition(1, 1, 69.6f, 0.5f)));
}

TEST_F(LevelObjectsTest, ADeathPausesTheCarAndARevivesReTimesItFromTheCheckpointOrHidesIt) {
    auto car = At<Runtime::ObstacleDynamic>(1, 0, 100);
    auto body = car->GetGameObject()->GetTransform()->Find("Body");
    ReachRow(70);
    Steps(20);
    engine::Forget(world.bus->Dispatch(Events::CharacterDeathEvent(1, 10.f, "kb", "barrier", 5)));
    // Taken after the death and before any frame runs. The 20 frames of driving before it make
    // sure that the car was really moving when it was stopped.
    const float stopped = body->Position().Z;
    Steps(30);
    EXPECT_FLOAT_EQ(body->Position().Z, stopped);

    // Has to be set before the resume event, because the car works out its new timing from the
    // checkpoint while it handles that event.
    world.gameplay->Checkpoint = engine::Vector3Int(1, 0, 90);
    engine::Forget(world.bus->Dispatch(Events::ResumeGameEvent("free")));
    EXPECT_FLOAT_EQ(car->TimeUntilHeroReachesPosition(), (100.f - 90.f - 0.75f) / 10.f);
    Steps(5);
    EXPECT_LT(body->Position().Z, stopped) << "moving again";

    // The checkpoint at row 110 lies past the car's row 100, so there is no meeting left to time,
    // and the car is switched off.
    world.gameplay->Checkpoint = engine::Vector3Int(1, 0, 110);
    engine::Forget(world.bus->Dispatch(Events::ResumeGameEvent("ad")));
    EXPECT_FALSE(car->GetGameObject()->ActiveSelf()) << "the hero comes back beyond it";
}

// Dividing the remaining rows by a speed of 0 would give an infinite time and an infinite
// position. The car instead becomes active, stays at a finite place and is timed when a real speed
// arrives.
TEST_F(LevelObjectsTest, ACarAtASpeedOfZeroWaitsForTheNextSpeedChange) {
    auto car = At<Runtime::ObstacleDynamic>(1, 0, 100);
    auto body = car->GetGameObject()->GetTransform()->Find("Body");
    world.gameplay->Speed = 0.f;
    // The event itself still carries the default speed of 10, yet the car waits, so its timing
    // goes by the speed held in gameplay.
    ReachRow(75);
    ASSERT_TRUE(car->IsActivated());
    const float z = body->Position().Z;
    EXPECT_TRUE(std::isfinite(z));
    Steps(10);
    EXPECT_FLOAT_EQ(body->Position().Z, z);
    ChangeSpeed(80.f, 10.f);
    EXPECT_FLOAT_EQ(car->TimeUntilHeroReachesPosition(), (100.f - 80.f - 0.75f) / 10.f);    ChangeSpeed(100.f, 10.f);
    // The sum would be (100 - 100 - 0.75) / 10 = -0.075, and a negative time would set the car on
    // the wrong side of its row.
    EXPECT_FLOAT_EQ(car->TimeUntilHeroReachesPosition(), 0.f) << "a time already past counts as 0";
}

TEST_F(LevelObjectsTest, ACoinIsCollectedWhenTheNearestPointOfItsSphereIsInTheHerosBox) {
    auto coin = CollectableAt(2);
    // Pins down which coin index 2 is, since the distances below hold for this position alone.
    ASSERT_EQ(coin->GetTransform()->Position(), engine::Vector3(1, 0.5f, 10.5f));
    EXPECT_FALSE(coin->HandleCollection(OffsettedGridPosition(1, 0, 9.4f, 0.5f))) << "q at z 10.045 is past the box 9.4..9.9";
    EXPECT_TRUE(world.actions->Collected.empty());
    EXPECT_TRUE(coin->HandleCollection(OffsettedGridPosition(1, 0, 9.6f, 0.5f))) << "q at z 10.063 lies in 9.6..10.1";
    ASSERT_EQ(world.actions->Collected.size(), 1u);
    EXPECT_EQ(world.actions->Collected[0]->Id(), "coin");
    EXPECT_FALSE(coin->HandleCollection(OffsettedGridPosition(1, 0, 9.6f, 0.5f))) << "collected already";
    EXPECT_EQ(world.actions->Collected.size(), 1u);
}

// With the centre on the hero's point there is no direction in which to move by the radius, and
// scaling a vector of length 0 would give no usable point. The centre itself is tested instead.
TEST_F(LevelObjectsTest, ACollectableWhoseCentreIsTheHerosPointUsesItselfAndAnInactiveOneDoesNotCollect) {
    auto coin = CollectableAt(2);
    coin->GetGameObject()->SetActive(false);
    // Here q would be at z 10.146, inside the box 10 to 11, so being inactive is the one reason
    // for the refusal.
    EXPECT_FALSE(coin->HandleCollection(OffsettedGridPosition(1, 0, 10.f, 1.f)));
    coin->GetGameObject()->SetActive(true);
    coin->GetTransform()->SetPosition({1, 0, 10});
    EXPECT_TRUE(coin->HandleCollection(OffsettedGridPosition(1, 0, 10.f, 1.f)));
}

// A collected coin hides its visual at once, but its object stays active for a short delay before
// it goes back to the pool. Meanwhile the object may be given out again, so the pending return has
// to know which lend it belongs to.
TEST_F(LevelObjectsTest, TheDelayedReturnRunsInRealTimeAndOnlyForTheSameLend) {
    auto coin = CollectableAt(2);
    auto object = coin->GetGameObject();
    auto visual = object->GetTransform()->Find("Visual")->GetGameObject();
    ASSERT_TRUE(coin->HandleCollection(OffsettedGridPosition(1, 0, 9.6f, 0.5f)));
    EXPECT_FALSE(visual->ActiveSelf());
    EXPECT_TRUE(object->ActiveSelf());
    Steps(12); // 0.24 s
    EXPECT_FALSE(object->ActiveSelf()) << "back in its pool";

    // Lent and placed again before the delay ends: the old return must not take it back.
    auto again = world.pools->GetPooledObjectAsync(std::string("CoinT"), level->GetTransform());
    // The result is taken without running a frame, so the pool must have had an object ready.
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    auto second = again.Result()->GetComponent<Runtime::Collectable>();
    second->Initialize(coin->CollectableDataContainer());
    second->GetTransform()->SetPosition({1, 0.5f, 10.5f});
    ASSERT_TRUE(second->HandleCollection(OffsettedGridPosition(1, 0, 9.6f, 0.5f)));
    Steps(5);
    // A new Initialize is enough to begin another lend, even though the object did not go through
    // the pool. The return from the collection falls due during the next 12 frames, 0.34 s after
    // it in all, and must find that its lend is over.
    second->Initialize(coin->CollectableDataContainer());
    Steps(12);
    EXPECT_TRUE(second->GetGameObject()->ActiveSelf()) << "the lend moved on; the delayed return does nothing";
}

TEST_F(LevelObjectsTest, EnvironmentsLayStreetTilesSetThePipeAndOpenTheirWallOnce) {
    std::vector<std::shared_ptr<Runtime::Environment>> environments;
    for (int i = 0; i < level->GetTransform()->ChildCount(); ++i)
        if (auto env = level->GetTransform()->GetChild(i)->GetGameObject()->GetComponent<Runtime::Environment>()) environments.push_back(env);
    // The pipe block comes first and takes rows 0 to 119, so the plain block begins at row 120,
    // the base of the numbers below.
    ASSERT_EQ(environments.size(), 2u);
    auto& pipeEnv = environments[0];
    auto& plainEnv = environments[1];

    // Gathers the z of each street tile directly under an environment, and checks on the way that
    // the tile is centred on lane 1.
    auto tileRows = [](const Runtime::Environment& env) {
        std::vector<float> rows;
        const auto& t = env.GetTransform();
        for (int i = 0; i < t->ChildCount(); ++i)
            if (t->GetChild(i)->GetGameObject()->GetComponent<Runtime::Street>()) {
                EXPECT_EQ(t->GetChild(i)->Position().X, 1.f);
                rows.push_back(t->GetChild(i)->Position().Z);
            }
        return rows;
    };
    // Tiles are 2 rows long and the count is rounded up, so 5 rows take 3 tiles and the last one
    // sticks out by a row. The pipe block's 120 rows take 60.
    EXPECT_EQ(tileRows(*plainEnv), (std::vector<float>{120, 122, 124})) << "a block of 5 rows: rows 0, 2 and 4";
    EXPECT_EQ(tileRows(*pipeEnv).size(), 60u);

    auto pipeRenderer = pipeEnv->GetGameObject()->GetTransform()->Find("Pipe")->GetGameObject()->GetComponent<engine::Renderer>();
    engine::MaterialPropertyBlock block;
    pipeRenderer->GetPropertyBlock(block);
    // An unset property comes back as an empty optional, which lets a value of 0 be told from one
    // that was not written.
    auto prop = [&](const char* name) { return block.GetInt(engine::Shader::PropertyToID(name)); };
    EXPECT_TRUE(pipeRenderer->Enabled());
    EXPECT_EQ(prop("_TunnelLength"), 120);
    EXPECT_EQ(prop("_SpinLength"), 14);
    EXPECT_EQ(prop("_SelectorMin"), 40);
    EXPECT_EQ(prop("_SelectorMax"), 42);
    EXPECT_EQ(prop("_Right"), 1);
    EXPECT_EQ(prop("_Spin2Enabled"), 0);
    EXPECT_EQ(prop("_SpinLength2"), std::nullopt) << "the second section's properties stay unset";
    EXPECT_FALSE(plainEnv->GetGameObject()->GetTransform()->Find("Pipe")->GetGameObject()->GetComponent<engine::Renderer>()->Enabled());

    auto wall = plainEnv->GetGameObject()->GetTransform()->Find("Wall")->GetGameObject();
    auto burst = wall->GetTransform()->Find("Burst")->GetGameObject()->GetComponent<engine::ParticleSystem>();
    ReachRow(119);
    EXPECT_TRUE(wall->ActiveSelf());
    ReachRow(121);
    EXPECT_FALSE(wall->ActiveSelf());
    // The wall is already open, and one more row must not play its burst a second time.
    ReachRow(122);
    EXPECT_EQ(burst->PlayCount(), 1);
}

TEST(CompanionVisuals, PowerUpEventsSwitchTheCompanionsLookAndTheJetpackHoldsItsRotation) {
    engine::Player player(runnertest::RunnerWorld::Headless());
    auto scene = player.Scenes().CreateScene("Game");
    auto bus = std::make_shared<Hearthkit::EventBus::EventBus>();
    auto root = scene->CreateGameObject("Dribbin");
    auto idle = engine::GameObject::Create("Idle", root->GetTransform());
    auto punch = engine::GameObject::Create("Punch", root->GetTransform());
    auto jetpack = engine::GameObject::Create("JetPack", root->GetTransform());
    jetpack->SetActive(false);
    // The root is switched off before the controller is added, so that the controller starts when
    // the root is switched on below, after its bus and references are in place.
    root->SetActive(false);
    auto controller = root->AddComponent<Runtime::DribbinController>();
    controller->Construct(bus);
    auto rotation = jetpack->AddComponent<Runtime::JetpackRotation>();
    // Wire the authored references the way a template would.
    struct Wiring : engine::content::ReferenceResolver {
        std::shared_ptr<engine::GameObject> Root;
        std::any Resolve(std::string_view path, std::type_index) const override {
            auto t = Root->GetTransform()->Find(path);
            return t ? std::any(t->GetGameObject()) : std::any();
        }
    } wiring;
    wiring.Root = root;
    // Wiring takes two steps in a fixed order: Read stores the names in the controller's
    // references, then ForEachRef lets each reference look up its object through the resolver.
    // Both must be done before the root becomes active.
    engine::content::TypeRegistry::Global().FindByType<Runtime::DribbinController>()->Read<Runtime::DribbinController>(
        *controller, engine::content::Json{{"DribbinIdle", "Idle"}, {"DribbinPunch", "Punch"}, {"JetPack", "JetPack"}},
        *std::make_unique<engine::content::ReadContext>());
    engine::content::TypeRegistry::Global().FindByType<Runtime::DribbinController>()->ForEachRef<Runtime::DribbinController>(
        *controller, engine::content::RefVisitor([&](engine::content::RefBase& ref) { ref.Resolve(wiring); }));
    root->SetActive(true);
    EXPECT_TRUE(idle->ActiveSelf());
    EXPECT_FALSE(punch->ActiveSelf());

    engine::Forget(bus->Dispatch(Events::PunchOMaticCollectedEvent()));
    EXPECT_FALSE(idle->ActiveSelf());
    EXPECT_TRUE(punch->ActiveSelf());
    engine::Forget(bus->Dispatch(Events::PunchOMaticStoppedEvent()));
    EXPECT_TRUE(idle->ActiveSelf());
    EXPECT_FALSE(punch->ActiveSelf());
    engine::Forget(bus->Dispatch(Events::RocketCollectedEvent()));
    EXPECT_TRUE(jetpack->ActiveSelf());
    // Turning the parent would carry the jetpack along. The frame that follows gives
    // JetpackRotation the chance to put its own world rotation back.
    root->GetTransform()->SetEulerAngles({0, 45, 30});
    player.RunFrames(1);
    const engine::Vector3 up = jetpack->GetTransform()->Up();
    EXPECT_NEAR(up.Z, -1.f, 1e-5f) << "-90 degrees about x turns local up onto world -z, whatever the parent";
    engine::Forget(bus->Dispatch(Events::RocketStoppedEvent(true, false)));
    EXPECT_FALSE(jetpack->ActiveSelf());
    (void)rotation;
}

namespace {

// The smallest concrete obstacle of its kind: it sets the distance directly and records the row of
// each action, so that both the number and the moment of the actions can be checked.
class ActsByDistance final : public Runtime::ObstacleTriggerableByDistance {
public:
    std::vector<int> ActedAt;
    void SetDistance(float rows) { _distanceUntilActive = rows; }

protected:
    void DoAction(const Events::CharacterReachedNewRow& e) override { ActedAt.push_back(e.Z); }
};

} // namespace

TEST(ObstacleTriggerableByDistance, ActsOncePerLendWhenTheHeroComesWithinItsDistance) {
    engine::Player player(runnertest::RunnerWorld::Headless());
    auto scene = player.Scenes().CreateScene("Game");
    auto bus = std::make_shared<Hearthkit::EventBus::EventBus>();
    auto object = scene->CreateGameObject("Ferret");
    object->SetActive(false);
    auto obstacle = object->AddComponent<ActsByDistance>();
    // Of the services just the bus is supplied, since waiting for a row and acting on it need no
    // other.
    obstacle->Construct(nullptr, bus, nullptr, nullptr, nullptr, nullptr);
    obstacle->SetDistance(10.f);
    // Row 50 is what distances are measured to. Distance and row are both set before the object is
    // switched on and the first row event is sent.
    obstacle->Initialize(std::make_shared<Tumblewick::Level::Data::ObstacleDataCell>(engine::Vector3Int(0, 0, 50), nullptr, 0.f), 0, 0, 50, "b",
                         {});
    object->SetActive(true);
    auto reach = [&](int z) { engine::Forget(bus->Dispatch(Events::CharacterReachedNewRow(z, 10.f))); };
    reach(40);
    EXPECT_TRUE(obstacle->ActedAt.empty()) << "10 rows away is not fewer than 10";
    // At row 41 the obstacle is 9 rows away and acts. At row 42 it is 8 away, still within 10, but
    // it has already acted in this lend.
    reach(41);
    reach(42);
    EXPECT_EQ(obstacle->ActedAt, std::vector<int>{41});
    EXPECT_TRUE(obstacle->IsActivated());
    // Switching off clears the activated state. Distance and row survive it, so at row 45, 5 rows
    // away, the obstacle acts again without a new Initialize.
    object->SetActive(false); // back to its pool: lent again, it acts again
    EXPECT_FALSE(obstacle->IsActivated());
    object->SetActive(true);
    reach(45);
    EXPECT_EQ(obstacle->ActedAt, (std::vector<int>{41, 45}));
}
