#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <typeindex>

#include "tests/game/runner/CharacterMovement/HeroSupport.h"

using namespace runnertest;

namespace {

bool Dead(const HeroWorld& w) { return !w.hero->IsAlive(); }

bool Fired(const HeroWorld& w, const std::string& trigger) {
    const auto& fired = w.animator->FiredTriggers();
    return std::find(fired.begin(), fired.end(), trigger) != fired.end();
}

} // namespace

// Running into a barrier kills the hero, pushed back out of it onto his lane and level; a dead
// hero stays where he is and takes no input.
TEST(HeroController, ABarrierKillsTheHeroAndPushesHimBackOutOfIt) {
    HeroWorld w;
    auto barrier = w.Place(1, 0, 10);
    w.Start();
    ASSERT_TRUE(w.StepUntil([&] { return Dead(w); }, 100));
    ASSERT_EQ(w.events->Deaths.size(), 1u);
    EXPECT_TRUE(Fired(w, "Damage"));
    EXPECT_EQ(w.audio->Played.back(), "SFX_character_wibbet_collide");
    const auto at = w.hero->Position;
    EXPECT_EQ(w.rules->GetOverlappingDeltaWithObstacle(at, *barrier), 0.f);
    EXPECT_LT(at.Z, 10.f - 0.25f) << "the hero's front is out of the barrier";
    EXPECT_GT(at.Z, 9.f);
    const auto changes = w.events->Changes.size();
    w.Jump();
    w.Move(true);
    w.Steps(20);
    EXPECT_EQ(w.hero->Position, at);
    EXPECT_FLOAT_EQ(w.At().Z, at.Z);
    EXPECT_EQ(w.events->Changes.size(), changes);
    w.hero->VerticalMovementStateMachine().ChangeToState(typeid(St::JumpingState));
    EXPECT_FALSE(w.hero->VerticalMovementStateMachine().IsStateChangeScheduled()) << "no scheduling while dead";
}

// Dying in the air sets the hero to his integer level, from where he drops to the floor at
// FallSpeedWhenDead (1 unit a second).
TEST(HeroController, DyingInTheAirDropsTheHeroToTheFloor) {
    HeroWorld w;
    w.Place(1, 0, 10, R"("Height": 2)");
    w.Start();
    w.Steps(30); // row 6
    w.Jump();
    ASSERT_TRUE(w.StepUntil([&] { return Dead(w); }, 40));
    EXPECT_EQ(w.hero->Position.YLevel, 1);
    EXPECT_FLOAT_EQ(w.At().Y, 1.f);
    w.Steps(25);
    EXPECT_NEAR(w.At().Y, 0.5f, 1e-4f);
    w.Steps(40);
    EXPECT_FLOAT_EQ(w.At().Y, 0.f);
}

// A hole on the main path stops the hero, who sinks to -2 without a death animation; on a bonus
// path he slides on for one second's distance with a stumble instead and does not sink.
TEST(HeroController, AHoleSinksTheHeroOrOnABonusPathLetsHimSlideOn) {
    for (const bool bonus : {false, true}) {
        SCOPED_TRACE(bonus ? "bonus path" : "main path");
        HeroWorld w;
        w.Place(1, -1, 10, R"("Size": 3, "IsHole": true)");
        if (bonus) w.level->PathType = Tumblewick::Level::Data::PathTypes::Bonus;
        w.Start();
        ASSERT_TRUE(w.StepUntil([&] { return Dead(w); }, 100));
        EXPECT_EQ(w.hero->Position.YLevel, -1);
        EXPECT_FALSE(Fired(w, "Damage"));
        EXPECT_EQ(Fired(w, "Stumble"), bonus);
        EXPECT_EQ(Fired(w, "DamageStumble"), bonus);
        const float z = w.hero->Position.Z; // where he fell in; the slide has begun already
        w.Steps(120);
        if (bonus) {
            EXPECT_NEAR(w.At().Z, z + 10.f, 1e-3f) << "one second at 10 rows a second";
            EXPECT_FLOAT_EQ(w.At().Y, 0.f);
        } else {
            EXPECT_FLOAT_EQ(w.At().Z, z);
            EXPECT_FLOAT_EQ(w.At().Y, -2.f);
        }
    }
}

// A hole kills by the fall into it whichever state the hero falls in from: jumping into it, diving
// into it or falling off a platform's end over it (also when the hole begins right at that end), he
// dies in the hole, without a death animation, and sinks on to -2 from where he is: his height only
// goes down.
TEST(HeroController, AHeroWhoFallsIntoAHoleFromTheAirStaysInIt) {
    struct Case {
        const char* Name;
        std::type_index Falling;
        std::function<void(HeroWorld&)> Play;
    };
    const Case cases[] = {
        {"jumped into it", typeid(St::JumpFallingState),
         [](HeroWorld& w) {
             w.Start();
             w.Steps(32); // row 6.4: the jump's second half is over the hole
             w.Jump();
         }},
        {"dived into it", typeid(St::DivingState),
         [](HeroWorld& w) {
             w.Start();
             w.Steps(40);
             w.Jump();
             w.Steps(16); // over the hole
             w.Slide();
         }},
        {"fell off a platform over it", typeid(St::FallingState),
         [](HeroWorld& w) {
             w.Place(1, 0, 0, R"("Size": 10, "Height": 2, "AllowsSteppingOver": true, "AllowsRunningOver": true)");
             w.Start([&] { w.hero->SetOffsettedPosition(1, 2, 0.f); });
         }},
        {"ran off a platform's end right over it", typeid(St::FallingState),
         [](HeroWorld& w) {
             w.Place(1, 0, 0, R"("Size": 11, "AllowsSteppingOver": true, "AllowsRunningOver": true)");
             w.Start([&] { w.hero->SetOffsettedPosition(1, 1, 0.f); });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        HeroWorld w;
        w.Place(1, -1, 11, R"("Size": 8, "IsHole": true)");
        c.Play(w);
        ASSERT_TRUE(w.StepUntil([&] { return Dead(w); }, 150));
        EXPECT_EQ(w.Vertical()->Type(), c.Falling) << "the fall this case is about";
        ASSERT_EQ(w.events->Deaths.size(), 1u);
        EXPECT_EQ(w.events->Deaths[0].ObstacleId, "obstacle");
        EXPECT_EQ(w.hero->Position.YLevel, -1);
        EXPECT_FALSE(Fired(w, "Damage"));
        const float z = w.At().Z;
        float height = w.At().Y;
        EXPECT_LT(height, 0.1f);
        for (int k = 0; k < 150; ++k) {
            w.Steps(1);
            if (w.At().Y > height) {
                ADD_FAILURE() << "rose from " << height << " to " << w.At().Y << " " << k + 1 << " steps after the death";
                break;
            }
            height = w.At().Y;
        }
        EXPECT_FLOAT_EQ(height, -2.f);
        EXPECT_FLOAT_EQ(w.At().Z, z) << "not pushed back";
    }
}

// A revive places the hero on the checkpoint's lane, level and row with both machines forced to
// their default states, reports that row and resets the segment there.
TEST(HeroController, AReviveStartsTheHeroAgainAtTheCheckpoint) {
    HeroWorld w;
    w.Place(1, 0, 10);
    w.Start();
    ASSERT_TRUE(w.StepUntil([&] { return Dead(w); }, 100));
    w.level->Checkpoint = engine::Vector3Int(2, 0, 30);
    w.events->Lanes.clear();
    w.Dispatch(Ev::ResumeGameEvent("free"));
    EXPECT_TRUE(w.hero->IsAlive());
    EXPECT_EQ(w.hero->Position, Tumblewick::DataStructures::OffsettedGridPosition(2, 0, 30.f, 0.5f));
    EXPECT_EQ(w.At(), engine::Vector3(2.f, 0.f, 30.f));
    EXPECT_TRUE(w.VerticalIs<St::RunningState>());
    EXPECT_TRUE(w.HorizontalIs<St::GoingStraightState>());
    EXPECT_EQ(w.animator->CurrentState(), "IdleRunBlendTree");
    EXPECT_EQ(w.events->Rows.back().Number, 30);
    EXPECT_EQ(w.level->SegmentResets, std::vector<int>{30});
    ASSERT_EQ(w.events->Lanes.size(), 1u);
    EXPECT_EQ(w.events->Lanes[0].Number, 2);
    w.Steps(10);
    EXPECT_NEAR(w.At().Z, 32.f, 1e-4f);
    EXPECT_TRUE(w.hero->IsAlive());
}

// Above one row a step each step reports only its latest row; a speed change of 0.1 or less is not
// adopted, one above it is announced and adopted, and the run animation follows the speed.
TEST(HeroController, RowsAndSpeedChangesAreReportedOncePerStep) {
    {
        HeroWorld w(200, 75.f); // 1.5 rows a step
        w.Start();
        w.Steps(4);
        ASSERT_EQ(w.events->Rows.size(), 4u);
        const int rows[] = {1, 3, 4, 6};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(w.events->Rows[i].Step, i + 1);
            EXPECT_EQ(w.events->Rows[i].Number, rows[i]);
        }
    }
    HeroWorld w(200, 2.f);
    w.Start();
    w.Steps(1);
    EXPECT_NEAR(w.animator->GetFloat("SpeedMultiplier"), 0.4f, 1e-6f);
    w.level->SegmentSpeed = 2.1f;
    w.Steps(3);
    EXPECT_TRUE(w.events->Speeds.empty());
    EXPECT_FLOAT_EQ(w.hero->CurrentSpeed(), 2.f);
    w.level->SegmentSpeed = 2.11f;
    w.Steps(3);
    EXPECT_EQ(w.events->Speeds, std::vector<float>{2.11f});
    EXPECT_FLOAT_EQ(w.hero->CurrentSpeed(), 2.11f);
}

// An input that an earlier listener blocked changes nothing.
TEST(HeroController, BlockedInputIsIgnored) {
    HeroWorld w;
    w.Start();
    w.Steps(1);
    w.Jump(true);
    w.Move(true, true);
    w.Slide(true);
    w.Steps(5);
    EXPECT_TRUE(w.VerticalIs<St::RunningState>());
    EXPECT_TRUE(w.HorizontalIs<St::GoingStraightState>());
    EXPECT_TRUE(w.audio->Played.empty());
}

// The direction of what the states and tweens moved since the last forward move: the zero vector
// (never NaN) while the hero only runs forward, straight up early in a jump.
TEST(HeroController, TheMovementDirectionLeavesOutTheForwardMove) {
    HeroWorld w;
    w.Start();
    w.Steps(3);
    EXPECT_EQ(w.hero->GetNormalizedDirection(), engine::Vector3::Zero());
    w.Jump();
    w.Steps(3);
    EXPECT_TRUE(engine::Vector3::Approximately(w.hero->GetNormalizedDirection(), engine::Vector3::Up()));
}
