#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/runner/CharacterMovement/HeroSupport.h"

using namespace runnertest;
using Tumblewick::Level::Runtime::ObstacleSlideable;

namespace {

const char* const Platform = R"("Size": 12, "AllowsSteppingOver": true, "AllowsRunningOver": true)";

// Runs one step, then `n` more, after a jump input; returns the step in which the jump began.
int JumpAfterFirstStep(HeroWorld& w) {
    w.Steps(1);
    w.Jump();
    w.Steps(1);
    EXPECT_TRUE(w.VerticalIs<St::JumpingState>());
    return w.step;
}

} // namespace

// A jump input queues a second jump only once the first is past QueueJumpThreshold (0.5); a move
// input after it puts the default state back in the queue.
TEST(HeroVertical, AJumpIsQueuedOnlyPastHalfTheJump) {
    struct Case {
        int Frames; // of 100
        bool ThenMove;
        bool SecondJump;
    } cases[] = {{50, false, false}, {51, false, true}, {51, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Frames << (c.ThenMove ? " then a move" : ""));
        HeroWorld w;
        w.Authored<St::JumpingState>().Duration = 2.f;
        w.Start();
        const int began = JumpAfterFirstStep(w);
        w.Steps(c.Frames);
        ASSERT_FLOAT_EQ(w.Vertical()->Progress(), static_cast<float>(c.Frames) / 100.f);
        w.Jump();
        if (c.ThenMove) w.Move(false);
        w.Steps(100 - c.Frames + 1);
        const auto changes = w.events->Of(CM::MovementAxis::Vertical);
        ASSERT_EQ(changes.back().Step, began + 101);
        EXPECT_EQ(changes.back().New, c.SecondJump ? std::type_index(typeid(St::JumpingState)) : std::type_index(typeid(St::RunningState)));
        EXPECT_EQ(w.audio->Played.size(), c.SecondJump ? 2u : 1u + (c.ThenMove ? 1u : 0u));
    }
}

// Over a jump of 10 frames the hero's level is the take-off level + 1 only while 0.3 < Progress <
// 0.7; at exactly 0.3 and 0.7 it is left as it is.
TEST(HeroVertical, TheLevelRisesOnlyInsideTheJumpWindow) {
    HeroWorld w;
    w.Authored<St::JumpingState>().Duration = 0.2f;
    w.Start();
    JumpAfterFirstStep(w);
    struct Frame {
        int Level;
        bool Announced;
    } expected[] = {{0, false}, {0, false}, {0, false}, {1, true}, {1, true}, {1, true}, {1, false}, {0, true}, {0, true}, {0, true}};
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        const auto before = w.events->Levels.size();
        w.Steps(1);
        EXPECT_FLOAT_EQ(w.Vertical()->Progress(), static_cast<float>(k) / 10.f);
        EXPECT_EQ(w.hero->Position.YLevel, expected[k - 1].Level);
        EXPECT_EQ(w.events->Levels.size() > before, expected[k - 1].Announced);
    }
}

// Jumping off the end of a raised platform: after 0.7 of the jump the floor is below the take-off
// level, and the hero falls at the jump's end speed to the ground, where he runs on.
TEST(HeroVertical, JumpingOffAPlatformFallsAtTheJumpsEndSpeed) {
    HeroWorld w;
    w.Place(1, 0, 0, Platform);
    w.Start([&] { w.hero->SetOffsettedPosition(1, 1, 0.f); });
    w.Steps(36); // row 7
    ASSERT_TRUE(w.VerticalIs<St::RunningState>());
    EXPECT_FLOAT_EQ(w.At().Y, 1.f);
    w.Jump();
    ASSERT_TRUE(w.StepUntil([&] { return w.VerticalIs<St::JumpFallingState>(); }, 40));
    const float speed = w.Authored<St::JumpingState>().JumpFallingSpeed();
    EXPECT_GT(speed, 0.f);
    EXPECT_FLOAT_EQ(w.hero->GetFallSpeed(), speed);
    const float height = w.At().Y;
    w.Steps(1);
    if (w.VerticalIs<St::JumpFallingState>()) {
        EXPECT_NEAR(w.At().Y, std::max(height - speed * 0.02f, 0.099f), 1e-5f);
    }
    ASSERT_TRUE(w.StepUntil([&] { return w.VerticalIs<St::RunningState>(); }, 100));
    EXPECT_EQ(w.hero->Position.YLevel, 0);
    EXPECT_FLOAT_EQ(w.At().Y, 0.f);
    EXPECT_TRUE(w.hero->IsAlive());
}

// While falling is disabled (a lane move onto a raised floor) the hero runs on off the platform's
// end; enabled again, he falls.
TEST(HeroVertical, WithFallingDisabledTheHeroDoesNotStartToFall) {
    HeroWorld w;
    w.Place(1, 0, 0, Platform);
    w.Start([&] { w.hero->SetOffsettedPosition(1, 1, 0.f); });
    w.Steps(1);
    w.rules->SetFallingEnabled(false);
    w.Steps(70); // row 14: past the platform
    EXPECT_TRUE(w.VerticalIs<St::RunningState>());
    EXPECT_FLOAT_EQ(w.At().Y, 1.f);
    w.rules->SetFallingEnabled(true);
    w.Steps(1);
    EXPECT_TRUE(w.VerticalIs<St::FallingState>());
}

// A slide input in the air dives; the dive lands in a slide that lasts its Duration.
TEST(HeroVertical, ADiveLandsInASlide) {
    HeroWorld w;
    w.Start();
    JumpAfterFirstStep(w);
    w.Steps(10);
    w.Slide();
    w.Steps(1);
    ASSERT_TRUE(w.VerticalIs<St::DivingState>());
    EXPECT_EQ(w.Vertical()->NextState(), std::optional<std::type_index>(typeid(St::SlidingState)));
    EXPECT_EQ(w.audio->Played.back(), "SFX_character_slide");
    EXPECT_FLOAT_EQ(w.hero->GetFallSpeed(), w.Authored<St::DivingState>().FallSpeed);
    ASSERT_TRUE(w.StepUntil([&] { return w.VerticalIs<St::SlidingState>(); }, 20));
    EXPECT_FLOAT_EQ(w.At().Y, 0.f);
    const int slid = w.step;
    ASSERT_TRUE(w.StepUntil([&] { return w.VerticalIs<St::RunningState>(); }, 40));
    EXPECT_EQ(w.step - slid, 28 + 1) << "0.56 s is 28 frames";
    const auto& calls = w.animator->Calls();
    const auto slide = std::find(calls.begin(), calls.end(), "SetTrigger Slide");
    ASSERT_NE(slide, calls.end());
    EXPECT_EQ(*(slide - 1), "ResetTrigger Fall");
}

// Under a slideable obstacle the slide goes on past its Duration; a jump pressed under it starts in
// the first step the hero is out.
TEST(HeroVertical, ASlideLastsWhileUnderASlideableAndAJumpWaitsForTheWayOut) {
    HeroWorld w;
    w.Place<ObstacleSlideable>(1, 0, 10, R"("Size": 6)");
    w.Start();
    w.Steps(40); // row 8
    w.Slide();
    w.Steps(1);
    ASSERT_TRUE(w.VerticalIs<St::SlidingState>());
    const int slid = w.step;
    w.Steps(30); // row 14: the slide's 28 frames are over
    ASSERT_TRUE(w.hero->IsUnderSlideable());
    EXPECT_TRUE(w.VerticalIs<St::SlidingState>());
    EXPECT_GT(w.Vertical()->Progress(), 1.f);
    w.Jump();
    int out = -1;
    ASSERT_TRUE(w.StepUntil([&] {
        if (out < 0 && !w.hero->IsUnderSlideable()) out = w.step;
        return w.VerticalIs<St::JumpingState>();
    }, 30));
    EXPECT_EQ(w.step, out + 1);
    EXPECT_GT(w.step - slid, 29);
    EXPECT_TRUE(w.hero->IsAlive());
    EXPECT_TRUE(w.events->Deaths.empty());
}

// A jump onto a raised platform lands on it on the way down and runs on along it; a jump pressed
// while falling off its end starts on landing.
TEST(HeroVertical, AJumpLandsOnAHigherFloorAndAJumpPressedWhileFallingStartsOnLanding) {
    HeroWorld w;
    w.Place(1, 0, 12, Platform);
    w.Start();
    w.Steps(39); // row 7.8
    w.Jump();
    ASSERT_TRUE(w.StepUntil([&] { return w.hero->Position.Z > 12.f && w.VerticalIs<St::RunningState>(); }, 40));
    EXPECT_EQ(w.hero->Position.YLevel, 1);
    EXPECT_FLOAT_EQ(w.At().Y, 1.f);
    EXPECT_EQ(w.animator->CurrentState(), "IdleRunBlendTree");
    ASSERT_TRUE(w.StepUntil([&] { return w.VerticalIs<St::FallingState>(); }, 80)) << "off the platform's end";
    w.Jump();
    ASSERT_TRUE(w.StepUntil([&] { return !w.VerticalIs<St::FallingState>(); }, 40));
    EXPECT_TRUE(w.VerticalIs<St::JumpingState>());
    EXPECT_TRUE(w.hero->IsAlive());
}
