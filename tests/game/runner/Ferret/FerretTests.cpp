/*
 * Plays the ferret obstacles from the game's own content through their whole show and checks it
 * against the clock, the run speed and the collision grid. A test sets the run speed, places a
 * ferret, sends row events to wake it or make it leave, and advances time in physics steps. The
 * results are read from the model, the particle systems, the sounds played and the holes in the
 * grid. The order counts: placing takes up the current speed and prepares the holes, a row event
 * starts the show, and only then does passing time move it on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/runner/Gameplay/Events/CharacterChangedSpeed.h"
#include "game/runner/Gameplay/Events/CharacterReachedNewRow.h"
#include "game/runner/Level/Data/ObstacleData.h"
#include "game/runner/Level/Data/ObstacleDataCell.h"
#include "game/runner/Level/Runtime/Ferret/ObstacleFerret.h"
#include "game/runner/Level/Runtime/Ferret/ObstacleFerretLaughing.h"
#include "game/runner/Level/Runtime/ObstacleKinds.h"
#include "tests/game/runner/support/RunnerFixture.h"

namespace Data = Tumblewick::Level::Data;
namespace Events = Tumblewick::Gameplay::Events;
using Tumblewick::ObstacleFerret;
using Tumblewick::ObstacleFerretLaughing;

namespace {

// Row events below are given relative to the ferret's row: with row 120 it sleeps at row 100 and
// wakes at row 101.
constexpr int FerretLane = 0;
constexpr int FerretRow = 120;

// GoogleTest builds a new fixture for each test, so sounds, log entries and grid contents start
// afresh.
class FerretTest : public ::testing::Test {
protected:
    FerretTest() : world(std::filesystem::path(TW_SOURCE_DIR) / "content") {
        level = world.Build(1);
        data = std::dynamic_pointer_cast<Data::FerretObstacleData>(world.content.Load<Data::ObstacleData>("FerretData"));
    }
    // Lends a template and initialises its obstacle at the ferret's place, as the level assembly does.
    template <class T>
    std::shared_ptr<T> Place(const std::string& address, int row = FerretRow) {
        // The result is read at once, so the loan has to complete without waiting for a frame.
        auto lend = world.pools->GetPooledObjectAsync(Hearthkit::AssetCatalog::AssetAddress(address), level->GetTransform());
        EXPECT_TRUE(lend.IsCompletedSuccessfully());
        auto object = lend.Result();
        // Lane is X and row is Z. The position is set before Initialize, in the same order as when
        // a ferret is reused below.
        object->GetTransform()->SetPosition(engine::Vector3(static_cast<float>(FerretLane), 0.f, static_cast<float>(row)));
        auto obstacle = object->GetComponent<T>();
        auto cell = std::make_shared<Data::ObstacleDataCell>(engine::Vector3Int(FerretLane, 0, 4), data, 0.f);
        // Index 1 is layer 0, as in Grid. The obstacle is entered before it is initialised, and
        // the throwing ferret then takes itself out again, which the first test checks.
        world.levels->GetSegmentCollisionMatrix().Set(FerretLane, 1, row, obstacle);
        obstacle->Initialize(cell, FerretLane, 0, row, "block", {});
        return obstacle;
    }
    // The returned task is dropped, so what a test reads on the next line is what the listeners
    // did synchronously.
    void ReachRow(int z) { engine::Forget(world.bus->Dispatch(Events::CharacterReachedNewRow(z, world.gameplay->Speed))); }
    // Sends the event only. It does not itself write world.gameplay->Speed, the value ReachRow
    // passes on.
    void ChangeSpeed(float speed) { engine::Forget(world.bus->Dispatch(std::make_shared<Events::CharacterChangedSpeed>(0.f, speed))); }
    // Physics steps of 0.02 s.
    void Seconds(float seconds) { world.player.RunFrames(static_cast<int>(std::lround(seconds / 0.02f))); }
    // Gives null when the path leads to no child, so a wrong path shows as a null pointer at the
    // caller.
    template <class T>
    static std::shared_ptr<T> Part(const std::shared_ptr<engine::Component>& owner, const char* path) {
        auto child = owner->GetTransform()->Find(path);
        return child ? child->GetGameObject()->GetComponent<T>() : nullptr;
    }
    // Reads the override set on this renderer: 0 is fully shown and 1 is invisible. Without an
    // override it gives -1, which matches neither.
    static float Dissolve(const std::shared_ptr<engine::Renderer>& renderer) {
        engine::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        return block.GetFloat(engine::Shader::PropertyToID("_DissolveAmount")).value_or(-1.f);
    }
    // The matrix stores layers one higher, so the holes in layer -1 lie at index 0 and the floor
    // layer 0 at index 1.
    std::shared_ptr<Tumblewick::Level::Runtime::Obstacle> Grid(int lane, int layer, int row) {
        return world.levels->GetSegmentCollisionMatrix().Get(lane, layer + 1, row);
    }

    // Declared first and so destroyed last: the level and the data obtained from it are let go
    // before it.
    runnertest::RunnerWorld world;
    std::shared_ptr<engine::GameObject> level;
    std::shared_ptr<Data::FerretObstacleData> data;
};

// At multiplier 1 the first bomb leaves the hand at 0.6 s, lands at 0.9 s and goes off at 2.1 s;
// the second leaves at 1.2 s, lands at 1.6 s and goes off at 2.8 s. The waits below stop on either
// side of these times.
TEST_F(FerretTest, AFerretThrowsBothBombsOpensItsHolesAndLeavesOnceThePlayerIsPast) {
    world.gameplay->Speed = 5.f;  // multiplier 1: the authored times
    // Drops what building the world logged, so the count at the end covers this ferret alone.
    world.log.Clear();
    auto ferret = Place<ObstacleFerret>("Ferret");
    ASSERT_TRUE(ferret);
    ASSERT_EQ(ferret->ThrowBombTimestamps.size(), 2u);
    auto model = Part<engine::Renderer>(ferret, "Visual/Model");
    auto animator = Part<engine::Animator>(ferret, "Visual/Model");
    auto ball0 = Part<engine::Renderer>(ferret, "Bomb0/Ball")->GetGameObject();
    auto ball1 = Part<engine::Renderer>(ferret, "Bomb1/Ball")->GetGameObject();
    auto bomb0 = ferret->ThrowBombTimestamps[0].Bomb.Get();

    // Initialised: out of the grid itself, invisible, holes hidden in the grid on both bomb lanes.
    EXPECT_FALSE(ferret->IsColliderEnabled());
    EXPECT_EQ(Grid(FerretLane, 0, FerretRow), nullptr);
    EXPECT_FALSE(animator->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Dissolve(model), 1.f);
    // The holes are placed by a task, and HoleGO may be read only once it is done.
    ASSERT_TRUE(ferret->HolesPlaced().IsCompletedSuccessfully());
    const int lanes[] = {data->Bomb0Lane(), data->Bomb1Lane()};
    for (int i = 0; i < 2; ++i) {
        const auto& hole = ferret->ThrowBombTimestamps[i].HoleGO;
        ASSERT_TRUE(hole);
        EXPECT_EQ(ferret->ThrowBombTimestamps[i].TargetLane, lanes[i]);
        EXPECT_FALSE(hole->ActiveSelf());
        // The hole is already in the grid while its object is still hidden, so the grid alone does
        // not tell whether it has opened.
        EXPECT_EQ(Grid(lanes[i], -1, FerretRow), hole->GetComponent<Tumblewick::Level::Runtime::ObstacleHole>());
    }

    // Activation 20 rows ahead.
    ReachRow(FerretRow - 20);
    // The bound is strict: at exactly 20 rows the ferret still sleeps.
    EXPECT_FALSE(ferret->IsActivated());
    ReachRow(FerretRow - 19);
    EXPECT_TRUE(ferret->IsActivated());
    EXPECT_EQ(animator->RebindCount(), 1);
    EXPECT_EQ(Part<engine::ParticleSystem>(ferret, "Visual/Appear")->PlayCount(), 1);
    EXPECT_EQ(world.audio->Played, std::vector<std::string>{"SFX_ferret_appear"});
    Seconds(0.3f);  // shown after 0.2 s, fading in
    EXPECT_TRUE(animator->GetGameObject()->ActiveSelf());
    EXPECT_LT(Dissolve(model), 1.f);

    Seconds(0.2f);  // 0.5 s: the first throw animation, the bomb still in the hand
    EXPECT_EQ(animator->FiredTriggers(), std::vector<std::string>{"Throw"});
    EXPECT_FALSE(ball0->ActiveSelf());
    Seconds(0.2f);  // 0.7 s: in flight
    EXPECT_TRUE(ball0->ActiveSelf());

    // Past the leaving row with one bomb still in the hand: the ferret stays.
    ReachRow(FerretRow + 10);
    // Leaving needs both the row and an empty hand, and the second bomb is not thrown before 1.2
    // s.
    EXPECT_FALSE(ferret->IsLeaving());

    // Starts above the floor so that a dip below it is caught at whichever step it happens. 65
    // steps are 1.3 s, from 0.7 s to 2.0 s.
    float lowest = 1.f;
    for (int i = 0; i < 65; ++i) {  // to 2.0 s
        Seconds(0.02f);
        lowest = std::min(lowest, bomb0->GetTransform()->Position().Y);
    }
    EXPECT_GE(lowest, 0.f);
    EXPECT_NEAR(bomb0->GetTransform()->Position().X, static_cast<float>(lanes[0]), 1e-4f);
    // The bomb has been lying on its lane since 0.9 s, but the hole opens with the explosion and
    // not with the landing.
    EXPECT_FALSE(ferret->ThrowBombTimestamps[0].HoleGO->ActiveSelf());
    EXPECT_TRUE(ball1->ActiveSelf());
    Seconds(0.2f);  // 2.2 s: bomb 0 went off (0.6 + 0.3 + 2 x 0.6)
    EXPECT_TRUE(ferret->ThrowBombTimestamps[0].HoleGO->ActiveSelf());
    EXPECT_FALSE(ball0->ActiveSelf());
    EXPECT_EQ(Part<engine::ParticleSystem>(ferret, "Bomb0/Explosion")->PlayCount(), 1);
    // The second hole waits for its own bomb, still 0.6 s away.
    EXPECT_FALSE(ferret->ThrowBombTimestamps[1].HoleGO->ActiveSelf());
    Seconds(0.8f);  // 3.0 s: bomb 1 went off (1.2 + 0.4 + 1.2)
    EXPECT_TRUE(ferret->ThrowBombTimestamps[1].HoleGO->ActiveSelf());

    // Both thrown: the next row past it starts the leaving fade, once.
    ReachRow(FerretRow + 11);
    EXPECT_TRUE(ferret->IsLeaving());
    auto disappear = Part<engine::ParticleSystem>(ferret, "Visual/Disappear");
    EXPECT_EQ(disappear->PlayCount(), 1);
    ReachRow(FerretRow + 12);
    ReachRow(FerretRow + 13);
    EXPECT_EQ(disappear->PlayCount(), 1);
    // The fade ends between these two waits: the model is still active after 0.2 s and switched
    // off by 0.4 s.
    Seconds(0.2f);
    EXPECT_TRUE(animator->GetGameObject()->ActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(animator->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Dissolve(model), 1.f);
    // Two bombs went off, yet the explosion sound is in the list once.
    EXPECT_EQ(world.audio->Played, (std::vector<std::string>{"SFX_ferret_appear", "SFX_ferret_explosion"}));
    EXPECT_EQ(world.log.Count(engine::LogType::Error) + world.log.Count(engine::LogType::Warning), 0u);
    // The holes stay shown.
    EXPECT_TRUE(ferret->ThrowBombTimestamps[0].HoleGO->ActiveSelf());
    EXPECT_TRUE(ferret->ThrowBombTimestamps[1].HoleGO->ActiveSelf());
}

TEST_F(FerretTest, AFasterRunShortensTheShowAndTheMultiplierFollowsTheSpeed) {
    world.gameplay->Speed = 10.f;
    auto ferret = Place<ObstacleFerret>("Ferret");
    auto animator = Part<engine::Animator>(ferret, "Visual/Model");
    // T = 0.2 + 0.4 + 0.2 + 0.3 + 2 x 0.6 = 2.3; m = T / (((T + 0.7) x 6 - 0.7 v) / v).
    struct Case {
        float speed, expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // For 10 the divisor is (3 x 6 - 7) / 10 = 1.1, and for 12 it is (18 - 8.4) / 12 = 0.8. For 5
    // the formula gives 2.3 / 2.9, below 1, and for 40 the divisor is negative; both fall back to
    // 1, as do a standstill and a speed that is not a number.
    for (const Case& c : {Case{10.f, 2.3f / 1.1f}, Case{12.f, 2.3f / (9.6f / 12.f)}, Case{5.f, 1.f}, Case{0.f, 1.f},
                          Case{40.f, 1.f}, Case{nan, 1.f}}) {
        ChangeSpeed(c.speed);
        EXPECT_NEAR(ferret->AnimationSpeedMultiplier(), c.expected, 1e-4f) << c.speed;
        // The animation has to run at the same rate as the timers, or the bomb would leave the
        // hand at the wrong pose.
        EXPECT_FLOAT_EQ(animator->GetSpeed(), ferret->AnimationSpeedMultiplier());
    }

    // At 10 rows/s the first bomb leaves the hand after 0.6 s / 2.09 = 0.29 s.
    ChangeSpeed(10.f);
    ReachRow(FerretRow - 19);
    auto ball0 = Part<engine::Renderer>(ferret, "Bomb0/Ball")->GetGameObject();
    // 13 steps end just before the release at 0.29 s and two more pass it.
    Seconds(0.26f);
    EXPECT_FALSE(ball0->ActiveSelf());
    Seconds(0.04f);
    EXPECT_TRUE(ball0->ActiveSelf());
    // A slower run moves the second bomb's threshold at once: 1.2 s at m = 1 instead of 0.57 s.
    ChangeSpeed(5.f);
    // 0.9 s have passed, beyond the old threshold of 0.57 s but short of the new 1.2 s. Were
    // progress scaled as it builds up, 0.3 x 2.09 + 0.6 = 1.23 would already have released the
    // bomb; plain elapsed time is compared with a threshold that moves.
    Seconds(0.6f);
    EXPECT_FALSE(Part<engine::Renderer>(ferret, "Bomb1/Ball")->GetGameObject()->ActiveSelf());
    Seconds(0.34f);
    EXPECT_TRUE(Part<engine::Renderer>(ferret, "Bomb1/Ball")->GetGameObject()->ActiveSelf());
}

TEST_F(FerretTest, AReusedFerretPlacesNewHolesAndItsBombFliesTheWholeArcAgain) {
    world.gameplay->Speed = 5.f;
    auto ferret = Place<ObstacleFerret>("Ferret");
    ReachRow(FerretRow - 19);
    // Past 2.8 s, so both bombs have gone off and lie where they landed.
    Seconds(3.2f);
    auto firstHole = ferret->ThrowBombTimestamps[0].HoleGO;
    // Switching the object off and on stands for its return to the pool and the next loan, and
    // switching it off already clears the activation.
    ferret->GetGameObject()->SetActive(false);
    EXPECT_FALSE(ferret->IsActivated());
    ferret->GetGameObject()->SetActive(true);
    const int row = FerretRow + 20;
    // Repeats the steps of Place by hand, so that this same object is reused for certain.
    world.levels->GetSegmentCollisionMatrix().Set(FerretLane, 1, row, ferret);
    ferret->GetTransform()->SetPosition(engine::Vector3(static_cast<float>(FerretLane), 0.f, static_cast<float>(row)));
    ferret->Initialize(std::make_shared<Data::ObstacleDataCell>(engine::Vector3Int(FerretLane, 0, 4), data, 0.f), FerretLane, 0, row,
                       "block", {});
    // A reused ferret gets another hole object; the old one is not moved to the new row.
    EXPECT_NE(ferret->ThrowBombTimestamps[0].HoleGO, firstHole);
    EXPECT_TRUE(Grid(data->Bomb0Lane(), -1, row));
    ReachRow(row - 19);
    EXPECT_FALSE(ferret->ThrowBombTimestamps[0].HoleGO->ActiveSelf());
    auto bomb = ferret->ThrowBombTimestamps[0].Bomb.Get();
    Seconds(0.62f);  // just thrown: from the hand, not from where it landed last time
    // The origin point is given in the model's own space and has to be taken to world space before
    // it can be compared with the bomb.
    const auto release = Part<engine::Animator>(ferret, "Visual/Model")->GetTransform()->TransformPoint(
        ferret->ThrowBombTimestamps[0].OriginPoint);
    const auto start = bomb->GetTransform()->Position();
    // The tolerances leave room for the short flight since the release at 0.6 s.
    EXPECT_NEAR(start.X, release.X, 0.2f);
    EXPECT_NEAR(start.Z, release.Z, 0.5f);
    // 0.92 s, just after the landing at 0.9 s.
    Seconds(0.3f);  // landed on its lane
    EXPECT_NEAR(bomb->GetTransform()->Position().X, static_cast<float>(data->Bomb0Lane()), 1e-3f);
    EXPECT_NEAR(bomb->GetTransform()->Position().Z, static_cast<float>(row), 1e-3f);
}

TEST_F(FerretTest, AFerretWithOneBombWarnsAndLeavesOnceThatBombIsThrown) {
    world.gameplay->Speed = 5.f;
    auto ferret = Place<ObstacleFerret>("Ferret");
    // The ferret was already initialised with two bombs, so it is switched off and on and
    // initialised again for the shorter list to count.
    ferret->ThrowBombTimestamps.pop_back();
    world.log.Clear();
    ferret->GetGameObject()->SetActive(false);
    ferret->GetGameObject()->SetActive(true);
    ferret->Initialize(std::make_shared<Data::ObstacleDataCell>(engine::Vector3Int(FerretLane, 0, 4), data, 0.f), FerretLane, 0,
                       FerretRow, "block", {});
    EXPECT_EQ(world.log.Count(engine::LogType::Warning), 1u);
    // Adds one failure per error, so the report shows the texts and not just a number.
    for (const auto& e : world.log.Conditions(engine::LogType::Error)) ADD_FAILURE() << e;
    ReachRow(FerretRow - 19);
    Seconds(2.2f);
    EXPECT_TRUE(ferret->ThrowBombTimestamps[0].HoleGO->ActiveSelf());
    // The only bomb is thrown, so passing the row is now enough.
    ReachRow(FerretRow + 7);
    EXPECT_TRUE(ferret->IsLeaving());
}

TEST_F(FerretTest, TheLaughingFerretAppearsLaughsAndVanishesFasterAtHigherSpeeds) {
    world.gameplay->Speed = 12.f;
    auto ferret = Place<ObstacleFerretLaughing>("FerretLaughing");
    ASSERT_TRUE(ferret);
    EXPECT_FLOAT_EQ(ferret->AnimationSpeedMultiplier(), 2.f);  // v / 6
    ChangeSpeed(5.f);
    // 5 / 6 would slow the show down, so the multiplier stays at 1.
    EXPECT_FLOAT_EQ(ferret->AnimationSpeedMultiplier(), 1.f);
    ChangeSpeed(12.f);
    auto animator = Part<engine::Animator>(ferret, "Visual/Model");
    auto model = animator->GetGameObject();
    // The braces make this a std::initializer_list, whose elements live as long as the variable.
    // It has no index operator, hence the begin() further down.
    auto renderers = {Part<engine::Renderer>(ferret, "Visual/Model"), Part<engine::Renderer>(ferret, "Visual/Tail")};
    for (const auto& r : renderers) EXPECT_FLOAT_EQ(Dissolve(r), 1.f);

    ReachRow(FerretRow - 19);
    EXPECT_EQ(animator->RebindCount(), 1);
    EXPECT_EQ(world.audio->Played, std::vector<std::string>{"SFX_ferret_appear"});
    EXPECT_EQ(Part<engine::ParticleSystem>(ferret, "Visual/Appear")->PlayCount(), 1);
    // At m = 2: shown at 0.1 s, faded in by 0.5 s, laughs, waits 1 s, fades out by 1.65 s.
    Seconds(0.06f);
    // The waits add up to 0.06, 0.16, 0.54, 1.54 and 1.74 s, each on a chosen side of a time
    // listed above.
    EXPECT_FALSE(model->ActiveSelf());
    Seconds(0.1f);
    EXPECT_TRUE(model->ActiveSelf());
    // The laugh waits until the fade-in is done, though the model is already visible.
    EXPECT_TRUE(animator->FiredTriggers().empty());
    Seconds(0.38f);
    EXPECT_EQ(animator->FiredTriggers(), std::vector<std::string>{"Laugh"});
    for (const auto& r : renderers) EXPECT_FLOAT_EQ(Dissolve(r), 0.f);
    Seconds(1.f);  // 1.54 s: fading out
    EXPECT_EQ(Part<engine::ParticleSystem>(ferret, "Visual/Disappear")->PlayCount(), 1);
    EXPECT_TRUE(model->ActiveSelf());
    const float fading = Dissolve(*renderers.begin());
    EXPECT_GT(fading, 0.f);
    EXPECT_LT(fading, 1.f);
    Seconds(0.2f);
    EXPECT_FALSE(model->ActiveSelf());
    for (const auto& r : renderers) EXPECT_FLOAT_EQ(Dissolve(r), 1.f);
    // No row listener after its activation.
    ReachRow(FerretRow);
    // A second row event within range must not start the show again.
    EXPECT_EQ(Part<engine::ParticleSystem>(ferret, "Visual/Appear")->PlayCount(), 1);
}

} // namespace
