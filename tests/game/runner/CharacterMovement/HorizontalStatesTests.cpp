#include <gtest/gtest.h>

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "game/runner/Level/Data/HighwayPipeSettings.h"
#include "tests/game/runner/CharacterMovement/HeroSupport.h"

using namespace runnertest;

namespace {

const char* const Platform = R"("Size": 12, "AllowsSteppingOver": true, "AllowsRunningOver": true)";

// Starts the run on `lane` and takes the first step.
void StartOn(HeroWorld& w, int lane) {
    w.Start([&] { w.hero->SetOffsettedPosition(lane, 0, 0.f); });
    w.Steps(1);
}

std::vector<int> LanesSent(const HeroWorld& w) {
    std::vector<int> lanes;
    for (const auto& l : w.events->Lanes) lanes.push_back(l.Number);
    return lanes;
}

} // namespace

// At 0.02 s a step a move lasts (int)(0.666 / 0.02) = 33 frames: the lane number changes in the
// 17th (the first past half of it) and the going-straight state follows after the 34th.
TEST(HeroHorizontal, ALaneMoveLasts33FramesAndSwitchesAfterThe17th) {
    HeroWorld w;
    StartOn(w, 1);
    w.Move(true);
    w.Steps(1);
    ASSERT_TRUE(w.HorizontalIs<St::MovingRightState>());
    const int began = w.step;
    for (int k = 1; k <= 34; ++k) {
        w.Steps(1);
        SCOPED_TRACE(k);
        EXPECT_EQ(w.hero->Position.Lane, k < 17 ? 1 : 2);
        EXPECT_EQ(w.HorizontalIs<St::GoingStraightState>(), k == 34);
    }
    ASSERT_EQ(w.events->Lanes.size(), 1u);
    EXPECT_EQ(w.events->Lanes[0].Step, began + 17);
    EXPECT_EQ(w.events->Lanes[0].Number, 2);
    EXPECT_FLOAT_EQ(w.At().X, 2.f);
    EXPECT_EQ(w.audio->Played, std::vector<std::string>{"SFX_character_lane_change"});
    EXPECT_EQ(w.animator->Calls().back(), "SetTrigger MoveRight");
}

// A second swipe the same way during a move makes one more move after it.
TEST(HeroHorizontal, ASecondSwipeIsQueued) {
    HeroWorld w;
    StartOn(w, 0);
    w.Move(true);
    w.Steps(5);
    w.Move(true);
    w.Steps(80);
    EXPECT_EQ(LanesSent(w), (std::vector<int>{1, 2}));
    EXPECT_EQ(w.hero->Position.Lane, 2);
    EXPECT_FLOAT_EQ(w.At().X, 2.f);
    const auto moves = w.events->Of(CM::MovementAxis::Horizontal);
    ASSERT_GE(moves.size(), 3u);
    EXPECT_EQ(moves[1].New, std::type_index(typeid(St::MovingRightState)));
    EXPECT_EQ(moves[2].Previous, std::optional<std::type_index>(typeid(St::MovingRightState)));
    EXPECT_EQ(moves[2].New, std::type_index(typeid(St::MovingRightState)));
}

// A swipe back before the lane changed returns the hero to his lane, which never changes; the
// cancelled move gives falling back at once, and neither it nor the way back touches the flag
// later. After the lane changed a swipe back starts a move back.
TEST(HeroHorizontal, ASwipeBackCancelsBeforeTheSwitchAndMovesBackAfterIt) {
    {
        HeroWorld w;
        StartOn(w, 1);
        w.Move(true);
        w.Steps(6);
        ASSERT_GT(w.At().X, 1.f);
        w.rules->SetFallingEnabled(false); // as the lane test leaves it for a move onto a raised floor
        w.Move(false);
        EXPECT_TRUE(w.rules->IsFallingEnabled()) << "the cut move still holds falling off";
        w.rules->SetFallingEnabled(false);
        w.Steps(60);
        EXPECT_TRUE(w.events->Lanes.empty());
        EXPECT_EQ(w.hero->Position.Lane, 1);
        EXPECT_NEAR(w.At().X, 1.f, 1e-5f);
        EXPECT_FALSE(w.rules->IsFallingEnabled()) << "the cancelled move's completion ran";
        EXPECT_EQ(w.events->Entered(typeid(St::MovingLeftState)), -1);
    }
    {
        HeroWorld w;
        StartOn(w, 1);
        w.Move(true);
        w.Steps(20);
        ASSERT_EQ(w.hero->Position.Lane, 2);
        w.Move(false);
        w.Steps(1);
        EXPECT_TRUE(w.HorizontalIs<St::MovingLeftState>());
        w.Steps(40);
        EXPECT_EQ(LanesSent(w), (std::vector<int>{2, 1}));
        EXPECT_FLOAT_EQ(w.At().X, 1.f);
    }
}

// On a raised floor the lane test turns falling off for a move onto the next raised lane. The move
// gives it back when its tween ends, completed or cut short by a swipe back before the lane
// changed: either way the hero falls past the platform's end, and the barrier behind it hits him.
TEST(HeroHorizontal, AMoveOnAPlatformGivesFallingBackWhenItEndsOrIsCutShort) {
    for (const bool swipeBack : {true, false}) {
        SCOPED_TRACE(swipeBack ? "swiped back" : "moved over");
        HeroWorld w;
        w.Place(1, 0, 0, Platform);
        w.Place(2, 0, 0, Platform);
        w.Place(1, 0, 18);
        w.Place(2, 0, 18);
        w.Start([&] { w.hero->SetOffsettedPosition(1, 1, 0.f); });
        w.Steps(1);
        w.Move(true);
        w.Steps(5);
        ASSERT_TRUE(w.HorizontalIs<St::MovingRightState>());
        EXPECT_FALSE(w.rules->IsFallingEnabled()) << "the move onto the raised lane holds falling off";
        if (swipeBack) {
            w.Move(false);
            EXPECT_TRUE(w.rules->IsFallingEnabled());
        }
        ASSERT_TRUE(w.StepUntil([&] { return !w.hero->IsAlive(); }, 150)) << "ran on at " << w.At().Y << " over the barrier";
        const int fell = w.events->Entered(typeid(St::FallingState));
        EXPECT_GT(fell, 55) << "not before the platform's end (row 12)";
        EXPECT_LT(fell, 70);
        ASSERT_EQ(w.events->Deaths.size(), 1u);
        EXPECT_EQ(w.hero->Position.YLevel, 0);
        EXPECT_EQ(w.hero->Position.Lane, swipeBack ? 1 : 2);
    }
}

// A swipe off the path without a pipe is refused with a stumble of 0.3 out and back in 0.25 s; the
// lane does not change and nothing is hit.
TEST(HeroHorizontal, ASwipeOffThePathStumbles) {
    HeroWorld w;
    StartOn(w, 0);
    w.Move(false);
    float least = 0.f;
    for (int k = 0; k < 20; ++k) {
        w.Steps(1);
        least = std::min(least, w.At().X);
        if (k == 6) {
            EXPECT_NEAR(w.At().X, -0.3f, 0.02f) << "out after 0.125 s";
        }
    }
    EXPECT_NEAR(least, -0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(w.At().X, 0.f);
    EXPECT_EQ(w.hero->Position.Lane, 0);
    EXPECT_TRUE(w.events->Lanes.empty());
    EXPECT_TRUE(w.HorizontalIs<St::GoingStraightState>());
    EXPECT_EQ(w.events->Entered(typeid(St::GoingStraightState), 2), 3) << "the refused move gives way at once";
    EXPECT_TRUE(w.hero->IsAlive());
}

// Running off the path next to a pipe that starts on that side spins the hero around it: lane -1
// and the spin camera meanwhile, the pipe's speed, moves and jumps ignored; he comes out on the far
// lane, upright, which the lane event announces.
TEST(HeroHorizontal, APipeSpinTakesTheHeroFromItsStartToTheFarLane) {
    HeroWorld w;
    auto pipe = std::make_shared<Tumblewick::Level::Data::HighwayPipeSettings>();
    pipe->SpinSpeed = 8.f;
    pipe->SpinStartZ = 3;
    pipe->SpinLength = 12;
    pipe->SpinStartsOnRightSide = false;
    pipe->CalculateSpinAxisPosition(3.f);
    w.rules->SetHighwayPipeSettings(pipe);
    w.user->Level = 4;
    StartOn(w, 0);
    w.Move(false);
    ASSERT_TRUE(w.StepUntil([&] { return w.HorizontalIs<St::PipeSpinningLeftState>(); }, 3));
    EXPECT_EQ(w.hero->Position.Lane, -1);
    EXPECT_EQ(w.camera->Calls, std::vector<std::string>{"add 5"});
    ASSERT_EQ(w.events->Pipes.size(), 1u);
    EXPECT_EQ(w.events->Pipes[0].LevelIndex, 4);
    EXPECT_EQ(w.events->Pipes[0].Row, 3);
    EXPECT_EQ(w.events->Pipes[0].BlockId, "B");
    w.Steps(10);
    w.Move(true);
    w.Jump();
    w.Steps(1);
    EXPECT_TRUE(w.HorizontalIs<St::PipeSpinningLeftState>());
    EXPECT_TRUE(w.VerticalIs<St::RunningState>()) << "no jump during a spin";
    EXPECT_FLOAT_EQ(w.hero->CurrentSpeed(), 8.f);
    w.Slide();
    w.Steps(1);
    EXPECT_TRUE(w.VerticalIs<St::SlidingState>()) << "a slide still starts";
    float highest = 0.f;
    ASSERT_TRUE(w.StepUntil([&] {
        highest = std::max(highest, w.At().Y);
        EXPECT_TRUE(w.hero->Position.Lane == -1 || w.hero->Position.Lane == 2);
        return w.HorizontalIs<St::GoingStraightState>();
    }, 120));
    EXPECT_GT(highest, 5.f) << "over the top of the pipe";
    EXPECT_EQ(w.hero->Position.Lane, 2);
    EXPECT_NEAR(w.At().X, 2.f, 1e-4f);
    EXPECT_NEAR(w.At().Y, 0.f, 1e-3f);
    EXPECT_TRUE(engine::Quaternion::Approximately(w.hero->GetTransform()->Rotation(), engine::Quaternion::Identity()));
    EXPECT_EQ(w.camera->Calls, (std::vector<std::string>{"add 5", "remove 5"}));
    EXPECT_EQ(LanesSent(w), std::vector<int>{2});
    EXPECT_EQ(w.events->Pipes.size(), 1u);
    EXPECT_TRUE(w.hero->IsAlive());
    w.Steps(2);
    EXPECT_FLOAT_EQ(w.hero->CurrentSpeed(), 10.f);
}

// A swipe while sliding under an obstacle waits until the hero is out (the going-straight state's
// next turn comes later here); a swipe back before that cancels it.
TEST(HeroHorizontal, ASwipeUnderASlideableWaitsForTheWayOutOrIsCancelled) {
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "queued");
        HeroWorld w;
        w.Place<Tumblewick::Level::Runtime::ObstacleSlideable>(1, 0, 10, R"("Size": 6)");
        w.Start();
        w.Steps(40); // row 8
        w.Slide();
        ASSERT_TRUE(w.StepUntil([&] { return w.step == 70; }));
        ASSERT_TRUE(w.hero->IsUnderSlideable());
        ASSERT_EQ(w.events->Entered(typeid(St::GoingStraightState), 69), 69) << "a fresh going-straight turn";
        w.Move(true);
        if (cancel) w.Move(false);
        w.Steps(1);
        EXPECT_TRUE(w.HorizontalIs<St::GoingStraightState>());
        int out = -1;
        ASSERT_TRUE(w.StepUntil([&] {
            if (out < 0 && !w.hero->IsUnderSlideable()) out = w.step;
            return out >= 0 && w.step > out + 1;
        }, 40));
        EXPECT_EQ(w.events->Entered(typeid(St::MovingRightState)), cancel ? -1 : out + 1);
        EXPECT_EQ(w.events->Entered(typeid(St::MovingLeftState)), -1);
        EXPECT_TRUE(w.hero->IsAlive());
    }
}
