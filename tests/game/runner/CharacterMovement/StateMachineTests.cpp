/*
 * Puts the hero's vertical and horizontal state machines through whole physics steps and checks
 * when scheduled changes are entered, how durations turn into frames and which state lists load. A
 * test authors values first, then calls Start, steps once so that the default states are entered,
 * and only then presses inputs or schedules changes. What happened is read from the current states
 * and from the change events, which carry the step they fell in. The load test needs no hero: it
 * writes a small content pack for each case and loads it.
 */
#include <gtest/gtest.h>

#include <any>

#include "game/runner/Level/Data/HighwayPipeSettings.h"
#include "tests/game/runner/CharacterMovement/HeroSupport.h"
#include "tests/game/runner/support/ContentPack.h"

using namespace runnertest;

// Start alone enters nothing. The three inputs given before the first step are dropped, not
// queued, so that step reports exactly two changes, one for each machine, and the hero runs
// straight on.
TEST(HeroStateMachine, TheDefaultStatesAreEnteredInTheFirstStepAndInputBeforeItIsIgnored) {
    HeroWorld w;
    w.Start();
    // Until the first step there is no current state, so reading through this pointer is valid
    // only after Steps(1).
    EXPECT_EQ(w.Vertical(), nullptr);
    w.Jump();
    w.Move(true);
    w.Slide();
    w.Steps(1);
    ASSERT_TRUE(w.VerticalIs<St::RunningState>());
    ASSERT_TRUE(w.HorizontalIs<St::GoingStraightState>());
    // An assert and not an expect, because the next lines index into the list.
    ASSERT_EQ(w.events->Changes.size(), 2u);
    EXPECT_FALSE(w.events->Changes[0].Previous.has_value());
    EXPECT_EQ(w.events->Changes[0].Step, 1);
    // The lane the hero began in: the early move left no trace.
    EXPECT_EQ(w.hero->Position.Lane, 1);
    EXPECT_FLOAT_EQ(w.At().Z, 0.2f) << "one step at 10 rows a second";
}

// Frame targets are (int)(duration / step) in float: 0.58 s is 29 frames (28 in double). Progress
// reaches 1 on the last frame and the state leaves on the frame after it.
TEST(HeroStateMachine, DurationsCountPhysicsFramesInFloat) {
    struct Case {
        float Duration;
        int Frames;
    } cases[] = {{0.58f, 29}, {0.5f, 25}, {0.56f, 28}};
    // In double the quotient falls just short of 29 and the cast cuts it to 28. Computing the
    // frames in double would end this jump one frame early.
    EXPECT_EQ(static_cast<int>(0.58 / 0.02), 28) << "the double count differs";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Duration);
        HeroWorld w;
        // Has to be set before Start, since the hero runs a copy of the authored state.
        w.Authored<St::JumpingState>().Duration = c.Duration;
        w.Start();
        // Enters the default states. A jump pressed before this step would be ignored.
        w.Steps(1);
        w.Jump();
        w.Steps(1);
        ASSERT_TRUE(w.VerticalIs<St::JumpingState>());
        // The entry step counts as frame 0. For 0.58 s the jump is entered in step 2, stands at
        // 28/29 in step 30, reaches 1 in step 31 and gives way to running in step 32, which is 2 +
        // 29 + 1.
        const int entered = w.step;
        w.Steps(c.Frames - 1);
        EXPECT_LT(w.Vertical()->Progress(), 1.f);
        w.Steps(1);
        EXPECT_FLOAT_EQ(w.Vertical()->Progress(), 1.f);
        EXPECT_TRUE(w.VerticalIs<St::JumpingState>());
        w.Steps(1);
        EXPECT_TRUE(w.VerticalIs<St::RunningState>());
        // The jump's entry step is passed along because RunningState was entered once already, in
        // step 1.
        EXPECT_EQ(w.events->Entered(typeid(St::RunningState), entered), entered + c.Frames + 1);
    }
}

// Of two changes scheduled before one step only the last is entered, though both targets were
// set up; a state entering its own type again is left and entered and reported with equal types.
TEST(HeroStateMachine, TheLastOfTwoScheduledChangesWinsAndBothAreSetUp) {
    HeroWorld w;
    w.Start();
    w.Steps(1);
    // The concrete machine is needed to schedule changes directly, without going through an input.
    auto& machine = static_cast<CM::StateMachine&>(w.hero->HorizontalMovementStateMachine());
    auto pipe = std::make_shared<const Tumblewick::Level::Data::HighwayPipeSettings>();
    // std::any gives its value back only as the exact type stored, so the const inside the pointer
    // type is part of the contract with the state that reads it.
    const std::any args[] = {pipe};
    machine.ChangeToState(typeid(St::PipeSpinningLeftState), args);
    machine.ChangeToState(typeid(St::GoingStraightState));
    // Scheduling only records the target. The current state changes in the next step, which also
    // clears the flag.
    EXPECT_TRUE(machine.IsStateChangeScheduled());
    w.Steps(1);
    EXPECT_FALSE(machine.IsStateChangeScheduled());
    EXPECT_TRUE(w.HorizontalIs<St::GoingStraightState>());
    // The spin state holds the very pointer passed in although it was not entered, so the
    // arguments are handed over while scheduling and not on entry.
    EXPECT_EQ(static_cast<const St::PipeSpinningState&>(*machine.State(typeid(St::PipeSpinningLeftState))).CurrentSettings(), pipe);
    const auto& last = w.events->Changes.back();
    EXPECT_EQ(last.Step, 2);
    EXPECT_EQ(last.Previous, std::optional<std::type_index>(typeid(St::GoingStraightState)));
    EXPECT_EQ(last.New, std::type_index(typeid(St::GoingStraightState)));
    EXPECT_EQ(w.events->Pipes.size(), 0u) << "a spin only set up is not entered";
}

// Each hero runs copies of the authored states: what one run leaves in them is not in the next.
TEST(HeroStateMachine, EachHeroRunsItsOwnCopiesOfTheAuthoredStates) {
    HeroWorld w;
    w.Start();
    w.Steps(1);
    w.Jump();
    // The first of these steps enters the jump and nine more advance it, so the running copy has
    // progress that would show on the authored state if the two were one object.
    w.Steps(10);
    ASSERT_TRUE(w.VerticalIs<St::JumpingState>());
    EXPECT_NE(w.Vertical(), &w.Authored<St::JumpingState>());
    EXPECT_EQ(w.Authored<St::JumpingState>().Progress(), 0.f);
    EXPECT_FALSE(w.Authored<St::JumpingState>().NextState().has_value());
}

namespace {
// The position in this list matters: the load cases edit entries by index, with 1 for the jump, 2
// for the fall, 3 for the jump-fall, 4 for the dive and 5 for the slide. The jump's curve comes
// down to 0 at its end, which gives it the end speed that loading asks for.
const char* const VerticalStates[] = {
    R"({"$type": "RunningState"})",
    R"({"$type": "JumpingState", "JumpCurve": {"Keys": [{"Time": 0, "Value": 0}, {"Time": 0.5, "Value": 1}, {"Time": 1, "Value": 0}]}})",
    R"({"$type": "FallingState"})",
    R"({"$type": "JumpFallingState"})",
    R"({"$type": "DivingState"})",
    R"({"$type": "SlidingState"})",
};
// Puts the separator before each entry except the first, so an empty list still gives valid JSON
// with an empty States array.
std::string Configuration(const std::vector<std::string>& states) {
    std::string json = R"({"$type": "StatesConfiguration", "States": [)";
    for (std::size_t i = 0; i < states.size(); ++i) json += (i ? ", " : "") + states[i];
    return json + "]}";
}
// Returns a new vector on each call, so a case can edit its list without changing another's.
std::vector<std::string> Vertical() { return {std::begin(VerticalStates), std::end(VerticalStates)}; }
} // namespace

// The vertical cases start from the complete list and break one rule each, so the text looked for
// in the error belongs to that rule.
TEST(HeroStateMachine, ConfigurationsAreCheckedAtLoad) {
    struct Case {
        const char* Name;
        std::vector<std::string> States;
        const char* Error; // empty: loads
    };
    auto missing = Vertical();
    // Index 4 is the dive.
    missing.erase(missing.begin() + 4);
    auto twice = Vertical();
    twice.push_back(R"({"$type": "RunningState"})");
    auto order = Vertical();
    // Both states are still there exactly once after the swap, so the order is the only thing
    // wrong.
    std::swap(order[1], order[3]);
    auto slowFall = Vertical();
    slowFall[2] = R"({"$type": "FallingState", "FallSpeed": 0})";
    auto shortSlide = Vertical();
    // 0.01 s is half a step of 0.02 s and would be cut to 0 frames.
    shortSlide[5] = R"({"$type": "SlidingState", "Duration": 0.01})";
    auto flatJump = Vertical();
    // A curve that stays at 0 has no slope at its end, and the fall that follows a jump takes its
    // speed from there.
    flatJump[1] = R"({"$type": "JumpingState", "JumpCurve": {"Keys": [{"Time": 0, "Value": 0}, {"Time": 1, "Value": 0}]}})";
    auto mixed = Vertical();
    mixed.push_back(R"({"$type": "GoingStraightState"})");
    const Case cases[] = {
        {"complete", Vertical(), ""},
        {"a state missing", missing, "DivingState exactly once"},
        {"a state twice", twice, "RunningState exactly once"},
        {"jump-falling first", order, "JumpingState must come before JumpFallingState"},
        {"no fall speed", slowFall, "FallSpeed must be above 0"},
        {"a slide shorter than a step", shortSlide, "at least one physics step"},
        {"a jump that ends without speed", flatJump, "jump's end speed"},
        {"both axes", mixed, "mixes"},
        {"horizontal, one missing",
         {R"({"$type": "GoingStraightState"})", R"({"$type": "MovingLeftState"})", R"({"$type": "MovingRightState"})",
          R"({"$type": "PipeSpinningLeftState"})"},
         "PipeSpinningRightState exactly once"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ContentPack pack({{"States.json", Configuration(c.States)}});
        auto db = pack.Open();
        if (!*c.Error) {
            EXPECT_NO_THROW(db->Load<CM::StatesConfiguration>("States"));
            continue;
        }
        // Caught by hand because the message is checked too. A load that succeeds reaches the
        // failure line, and an exception of another type leaves the test and fails it.
        try {
            db->Load<CM::StatesConfiguration>("States");
            ADD_FAILURE() << "loaded";
        } catch (const engine::content::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Error), std::string::npos) << e.what();
        }
    }
}

// The step's questions about the current state are answered by the states themselves, as a cast
// would answer them: a family takes in the classes derived from it, an exact test only the class.
TEST(HeroStateMachine, StatesTellTheirFamilyAndTheirCopiesTheirExactClass) {
    namespace Mv = Tumblewick::CharacterMovement;
    const struct {
        const char* name;
        std::shared_ptr<Mv::BaseState> state;
        bool falling, runningOrSliding, pipeSpinning;
    } cases[] = {
        {"running", std::make_shared<St::RunningState>(), false, true, false},
        {"sliding", std::make_shared<St::SlidingState>(), false, true, false},
        {"jumping", std::make_shared<St::JumpingState>(), false, false, false},
        {"falling", std::make_shared<St::FallingState>(), true, false, false},
        {"jump falling", std::make_shared<St::JumpFallingState>(), true, false, false},
        {"diving", std::make_shared<St::DivingState>(), true, false, false},
        {"going straight", std::make_shared<St::GoingStraightState>(), false, false, false},
        {"moving left", std::make_shared<St::MovingLeftState>(), false, false, false},
        {"spinning left", std::make_shared<St::PipeSpinningLeftState>(), false, false, true},
        {"spinning right", std::make_shared<St::PipeSpinningRightState>(), false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.state->IsFalling(), c.falling);
        EXPECT_EQ(c.state->IsRunningOrSliding(), c.runningOrSliding);
        EXPECT_EQ(c.state->AsPipeSpinning() != nullptr, c.pipeSpinning);
        // The copy is reached through the base type, so these checks fail if cloning loses the
        // class.
        auto copy = c.state->Clone();
        EXPECT_EQ(copy->AsPipeSpinning() != nullptr, c.pipeSpinning);
        EXPECT_EQ(copy->IsExactly<St::FallingState>(), std::string(c.name) == "falling");
        EXPECT_EQ(copy->IsExactly<St::SlidingState>(), std::string(c.name) == "sliding");
        EXPECT_EQ(c.state->IsExactly<St::DivingState>(), std::string(c.name) == "diving") << "the authored object, by its type";
    }
}

// The steps test the queued state by class tag; the default state, queued on every entry, must
// carry one too, or those tests fall back to comparing type names.
TEST(HeroStateMachine, EachMachineKnowsItsDefaultStatesClassTag) {
    HeroWorld w;
    w.Start();
    w.Steps(1);
    // Filled only after the first step, because the entered states are null before it.
    const struct {
        const char* name;
        const Tumblewick::CharacterMovement::IStateMachine& machine;
        const Tumblewick::CharacterMovement::BaseState* entered;
    } cases[] = {
        {"vertical", w.hero->VerticalMovementStateMachine(), w.Vertical()},
        {"horizontal", w.hero->HorizontalMovementStateMachine(), w.Horizontal()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.entered);
        // Checked first, since two null tags would pass the comparison below.
        EXPECT_NE(c.machine.DefaultStateTag(), nullptr);
        EXPECT_EQ(c.machine.DefaultStateTag(), c.entered->Tag()) << "the default state is the one entered first";
    }
}
