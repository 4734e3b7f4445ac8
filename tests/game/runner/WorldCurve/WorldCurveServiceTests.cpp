/*
 * Checks how the curve service turns bus events into a horizontal world bend. Each test builds the
 * service through Make, dispatches a curve change or a level-built event, moves the tween clock by
 * hand and reads the result from the shared bend controller. No real time passes, so a position on
 * the timeline is simply a number of steps times 0.02 s. The tween registry is static and outlives
 * a test, so the fixture clears it on both sides. Settings must be altered before Make when a test
 * needs its own values.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/WorldBend.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tweens.h"
#include "framework/core/EventBus/EventBus.h"
#include "game/runner/Gameplay/WorldCurve/WorldCurveService.h"
#include "tests/game/runner/support/RecordingLevelService.h"

namespace {

using namespace Tumblewick::Gameplay::WorldCurve;
using Tumblewick::Level::Data::CurveDirection;
using Tumblewick::Level::Data::CurveTypes;

// With the fixture's settings, 5 steps make up the 0.1 s to the centre, 5 more the straight hold
// and 10 the 0.2 s to the new bend: 20 steps, 0.4 s, for a whole sequence.
constexpr float Step = 0.02f;

// The members are initialised before the constructor body runs, so settings can be filled there.
// The service is declared last and therefore released first, while the bus, level and bend it was
// given are still held here.
class WorldCurveTest : public ::testing::Test {
protected:
    WorldCurveTest() {
        // Tweens left by an earlier test would go on moving under Steps and would spoil the
        // ActiveCount checks.
        engine::Tweens::KillAll();
        settings->MoveToCenterDuration = 0.1f;
        // Linear easing is what lets the tests work out values part way: 0.04 s of 0.1 s from 10
        // gives exactly 6.
        settings->MoveToCenterEase = engine::Ease::Linear;
        settings->CenteredDuration = 0.1f;
        settings->MoveToNewCurveDuration = 0.2f;
        settings->MoveToNewCurveEase = engine::Ease::Linear;
        // The tests expect the first number, 8, for a direction fixed by the level, and a size
        // between 8 and 12 with a random sign for a Side change.
        settings->SideCurveValue = {8.f, 12.f};
    }
    ~WorldCurveTest() override {
        // The pointer is null when a test never called Make or has reset it after its own Dispose.
        if (service) service->Dispose();
        engine::Tweens::KillAll();
    }
    // Seeds before Initialize, so that the draws depend on the seed alone from the first event on.
    // The old pointer is overwritten without a Dispose, so a test that makes a second service must
    // dispose the first one itself.
    WorldCurveService& Make(int seed = 7) {
        service = std::make_shared<WorldCurveService>(bus, level, bend, settings);
        service->SeedRandom(seed);
        service->Initialize();
        return *service;
    }
    // The returned task is dropped, not awaited. Tests read the bend on the next line, so an
    // instant change has to be finished by the time Dispatch returns.
    void Change(CurveTypes type, bool instant) { engine::Forget(bus->Dispatch(std::make_shared<Events::ChangeCurveEvent>(type, instant))); }
    // The event carries no direction. The service has to ask the level for it, so set
    // level->CurveDirection before calling this.
    void LevelBuilt() { engine::Forget(bus->Dispatch(Tumblewick::Level::Events::LevelServiceInitializedEvent{})); }
    // Physics steps of the tween clock.
    static void Steps(int count) {
        for (int i = 0; i < count; ++i) engine::Tweens::Update(engine::TweenClock::Fixed, Step);
    }
    float Bend() const { return bend->HorizontalBendSize(); }

    std::shared_ptr<Hearthkit::EventBus::EventBus> bus = std::make_shared<Hearthkit::EventBus::EventBus>();
    std::shared_ptr<runnertest::RecordingLevelService> level = std::make_shared<runnertest::RecordingLevelService>();
    std::shared_ptr<engine::WorldBendController> bend = std::make_shared<engine::WorldBendController>();
    std::shared_ptr<WorldCurveSettings> settings = std::make_shared<WorldCurveSettings>();
    std::shared_ptr<WorldCurveService> service;
};

TEST_F(WorldCurveTest, ALevelsCurveDirectionFixesTheBendWhenTheLevelIsBuilt) {
    struct Case {
        CurveDirection direction;
        float expected;
    };
    for (const Case& c : {Case{CurveDirection::Left, -8.f}, Case{CurveDirection::Right, 8.f}, Case{CurveDirection::None, 3.f}}) {
        // Starting again from 3 separates the cases: without it the None case would find the 8
        // left by Right and could not show that the bend stays untouched.
        bend->SetHorizontalBendSize(3.f);
        level->CurveDirection = c.direction;
        // One service handles all three events, which also shows that a later level replaces the
        // bend of the one before.
        if (!service) Make();
        LevelBuilt();
        EXPECT_FLOAT_EQ(Bend(), c.expected) << static_cast<int>(c.direction);
    }
}

TEST_F(WorldCurveTest, InstantChangesSetTheBendAtOnce) {
    Make();
    Change(CurveTypes::Side, true);
    const float side = Bend();
    // The sign is random, so only the size can be checked against the range.
    EXPECT_TRUE(std::fabs(side) >= 8.f && std::fabs(side) <= 12.f) << side;
    for (CurveTypes straight : {CurveTypes::Hill, CurveTypes::None}) {
        // A start other than 0 makes sure that the 0 read below was written by the change and was
        // not there already.
        bend->SetHorizontalBendSize(5.f);
        Change(straight, true);
        EXPECT_FLOAT_EQ(Bend(), 0.f);
    }
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
}

TEST_F(WorldCurveTest, SideBendsComeFromTheSeededGeneratorOnEitherSideWithEqualChance) {
    auto draws = [this](int seed) {
        // Both services would listen on the same bus, and the bend would hold the value of
        // whichever handled the event last. The first call has nothing to dispose.
        if (service) service->Dispose();
        Make(seed);
        std::vector<float> values;
        for (int i = 0; i < 400; ++i) {
            Change(CurveTypes::Side, true);
            values.push_back(Bend());
        }
        return values;
    };
    const auto first = draws(42);
    // Compares all 400 floats exactly: the same seed must repeat the whole sequence, not just its
    // range.
    EXPECT_EQ(draws(42), first);
    EXPECT_NE(draws(43), first);
    int left = 0;
    for (float b : first) {
        EXPECT_TRUE(std::fabs(b) >= 8.f && std::fabs(b) <= 12.f) << b;
        if (b < 0.f) ++left;
    }
    // With equal chances 200 of 400 draws fall to the left with a standard deviation of 10, so the
    // limits lie four deviations out. The seed is fixed, so the count does not vary from run to
    // run.
    EXPECT_GT(left, 160);
    EXPECT_LT(left, 240);
}

TEST_F(WorldCurveTest, ASequencedChangeEasesThroughStraightOnThePhysicsClock) {
    Make();
    bend->SetHorizontalBendSize(10.f);
    Change(CurveTypes::Side, false);
    // Dispatching alone moves nothing; the first write to the bend comes with a clock update.
    EXPECT_FLOAT_EQ(Bend(), 10.f);
    Steps(2);  // 0.04 s of 0.1 s to the centre
    EXPECT_NEAR(Bend(), 6.f, 1e-3f);
    engine::Tweens::Update(engine::TweenClock::Scaled, 1.f);  // frame time does not move it
    EXPECT_NEAR(Bend(), 6.f, 1e-3f);
    Steps(3);
    EXPECT_NEAR(Bend(), 0.f, 1e-3f);
    Steps(5);  // straight for 0.1 s
    EXPECT_NEAR(Bend(), 0.f, 1e-3f);
    // Half of a target between 8 and 12 is 4 to 6, on either side, which gives the limits below.
    Steps(5);  // half of the 0.2 s to the new bend
    const float half = Bend();
    EXPECT_TRUE(std::fabs(half) >= 4.f - 1e-3f && std::fabs(half) <= 6.f + 1e-3f) << half;
    Steps(5);
    // Reaching exactly twice the half-way value shows that the target was drawn once and kept for
    // the whole move.
    EXPECT_NEAR(Bend(), 2.f * half, 1e-3f);
    Steps(5);
    EXPECT_NEAR(Bend(), 2.f * half, 1e-3f);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);

    // A straight segment after a side one: to 0, wait, then from 0 to 0.
    Change(CurveTypes::Hill, false);
    Steps(5);
    EXPECT_NEAR(Bend(), 0.f, 1e-3f);
    // Covers the remaining 0.3 s, 0.1 s of hold and 0.2 s of the last move, and looks after each
    // step so that a short jump away from 0 cannot slip through.
    for (int i = 0; i < 15; ++i) {
        Steps(1);
        EXPECT_NEAR(Bend(), 0.f, 1e-3f);
    }
}

TEST_F(WorldCurveTest, AnEarlierSequenceKeepsWritingBesideALaterOne) {
    // Equal limits fix the size at 8 and leave only the sign to chance, so exact values can be
    // expected.
    settings->SideCurveValue = {8.f, 8.f};
    Make();
    Change(CurveTypes::Side, false);  // centre 0-0.1, straight 0.1-0.2, to +-8 over 0.2-0.4
    Steps(8);
    Change(CurveTypes::Hill, false);  // centre 0.16-0.26, straight 0.26-0.36, to 0 over 0.36-0.56
    Steps(7);                         // 0.30: the first one is half way to its bend
    // From 0.26 on the later sequence is in its hold and writes nothing, so the first one's 8 *
    // 0.5 = 4 shows through.
    EXPECT_NEAR(std::fabs(Bend()), 4.f, 1e-3f);
    Steps(3);  // 0.36: the later tween starts from the value the first one left
    const float start = Bend();
    // The first is 0.16 s into its 0.2 s move: 8 * 0.8 = 6.4.
    EXPECT_NEAR(std::fabs(start), 6.4f, 1e-3f);
    Steps(5);  // 0.46: the first ended at 0.40; the second is half way from there
    // Half of 6.4 is 3.2, and the tolerance accepts 2.7 to 3.7 in size. Using start keeps its
    // sign, so a bend to the wrong side fails.
    EXPECT_NEAR(Bend(), start * 0.5f, 0.5f);
    Steps(5);
    EXPECT_NEAR(Bend(), 0.f, 1e-3f);
}

TEST_F(WorldCurveTest, DisposalKillsEverySequenceAndStopsListening) {
    Make();
    bend->SetHorizontalBendSize(10.f);
    Change(CurveTypes::Side, false);
    Steps(3);
    // The first sequence is only 0.06 s old, so two are running when the service is disposed and
    // both must be killed.
    Change(CurveTypes::Side, false);
    Steps(1);
    service->Dispose();
    const float left = Bend();
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
    // 0.6 s is longer than a full 0.4 s sequence, so any surviving tween would have moved the bend
    // by now.
    Steps(30);
    EXPECT_FLOAT_EQ(Bend(), left);
    // An instant change and a level with a fixed direction would both write at once if a handler
    // were still subscribed.
    Change(CurveTypes::Side, true);
    level->CurveDirection = CurveDirection::Right;
    LevelBuilt();
    EXPECT_FLOAT_EQ(Bend(), left);
    // Leaves the pointer null, so the fixture's destructor does not dispose the service a second
    // time.
    service.reset();
}

} // namespace
