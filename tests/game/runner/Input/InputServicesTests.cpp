/*
 * Feeds simulated touches, key presses and physics steps to the input services and checks which
 * move, jump and slide events arrive on the bus. A recorder listens for the three event types and
 * turns each into a word, and the tests take and compare those words after every action. Touch and
 * scripted input are installed through a container that the fixture starts, while the keyboard
 * service is built by hand on the same bus. Input, screen and logger settings are global, so the
 * fixture sets them before each test and puts them back afterwards. The closing test leaves the
 * fixture out and checks the JSON form of a scripted action list.
 */
#include "engine/content/ContentError.h"
#include "engine/di/Container.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/ui/Screen.h"
#include "framework/core/EventBus/EventBus.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/core/Logger/LoggerSettings.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"
#include "game/runner/Input/Events/InputJumpEvent.h"
#include "game/runner/Input/Events/InputMovedEvent.h"
#include "game/runner/Input/Events/InputSlideEvent.h"
#include "game/runner/Input/InputInstaller.h"
#include "game/runner/Input/KeyboardInputService.h"
#include "game/runner/Input/ScriptedInputInstaller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tumblewick::Input;
using engine::InputSystem;
using engine::KeyCode;
using engine::Vector2;
using Tumblewick::DataStructures::InputActionEnum;

namespace {

// Writes each input event it hears as "left", "right", "jump" or "slide".
class InputRecorder : public Hearthkit::EventBus::IEventListener<Events::InputJumpEvent>,
                      public Hearthkit::EventBus::IEventListener<Events::InputMovedEvent>,
                      public Hearthkit::EventBus::IEventListener<Events::InputSlideEvent> {
public:
    std::vector<std::string> Heard;
    engine::Task<> OnEvent(std::shared_ptr<Events::InputJumpEvent> e) override { return Note("jump", e->Blocked); }
    engine::Task<> OnEvent(std::shared_ptr<Events::InputMovedEvent> e) override { return Note(e->IsMovingRight ? "right" : "left", e->Blocked); }
    engine::Task<> OnEvent(std::shared_ptr<Events::InputSlideEvent> e) override { return Note("slide", e->Blocked); }
    // Hands over the words and leaves the list empty, so each check sees only what arrived since
    // the one before.
    std::vector<std::string> Take() { return std::exchange(Heard, {}); }

private:
    engine::Task<> Note(const char* what, bool blocked) {
        // None of the expected lists contains the suffix, so an event that arrives blocked fails
        // its comparison.
        Heard.push_back(blocked ? std::string(what) + " (blocked)" : what);
        return engine::Task<>::Completed();
    }
};

using Heard = std::vector<std::string>;

class InputServices : public ::testing::Test {
protected:
    void SetUp() override {
        // Also done in TearDown, so neither a key nor a touch left down by one test reaches the
        // next.
        InputSystem::Reset();
        // The width makes the arithmetic easy: a threshold of 0.3 widths is 300 px.
        engine::Screen::SetSize(1000, 2000);
        Hearthkit::Logger::HKLogger::SetSettings(std::make_shared<Hearthkit::Logger::LoggerSettings>(), bus);
        container->Bind<Hearthkit::EventBus::IEventBus>().FromInstance(bus);
        bus->AddListener<Events::InputJumpEvent>(recorder);
        bus->AddListener<Events::InputMovedEvent>(recorder);
        bus->AddListener<Events::InputSlideEvent>(recorder);
    }
    void TearDown() override {
        // Disposed before the input system is reset, so the services let go while the state they
        // listen to is still in place.
        container->Dispose();
        InputSystem::Reset();
        engine::Screen::Reset();
        Hearthkit::Logger::HKLogger::SetSettings(nullptr, nullptr);
    }
    // Set the installer's fields before calling this: the bindings are made first, and the
    // container starts on whatever they hold. The bus is already bound by SetUp.
    void Start(engine::di::Installer& installer) {
        installer.InstallInto(*container);
        container->Start();
    }
    // A touch from `from` through each point in turn, then lifted.
    static void Swipe(Vector2 from, std::initializer_list<Vector2> through) {
        InputSystem::TouchPress(from);
        for (Vector2 point : through) InputSystem::TouchMove(point);
        InputSystem::TouchRelease();
    }

    // Declared first, so it is built before the bus and container and destroyed after them, and
    // can catch what they log in between.
    engine::LogCapture log;
    std::shared_ptr<Hearthkit::EventBus::EventBus> bus = std::make_shared<Hearthkit::EventBus::EventBus>();
    std::shared_ptr<engine::di::Container> container = engine::di::Container::Create();
    std::shared_ptr<InputRecorder> recorder = std::make_shared<InputRecorder>();
};

} // namespace

TEST_F(InputServices, ASwipeMustBeLongerThanTheThresholdOfTheScreenWidth) {
    InputInstaller installer;
    Start(installer);
    const Vector2 o(500.f, 500.f);
    struct Case {
        const char* Name;
        std::vector<Vector2> Through;
        Heard Expected;
    };
    // The distance is measured from the touch's origin and must exceed 300 px on exactly one axis.
    // Steps to 200 and then 400 px send one "right", since the second point is 400 px from the
    // origin. With (400, 400) both axes pass and nothing is sent; with (400, 290) only x does.
    // After a swipe is sent, the rest of that touch is ignored.
    const std::vector<Case> cases = {
        {"exactly 0.3 widths", {o + Vector2(300.f, 0.f)}, {}},
        {"slightly longer", {o + Vector2(300.5f, 0.f)}, {"right"}},
        {"left", {o + Vector2(-301.f, 0.f)}, {"left"}},
        {"up jumps", {o + Vector2(0.f, 301.f)}, {"jump"}},
        {"down slides", {o + Vector2(0.f, -301.f)}, {"slide"}},
        {"short steps add up from the origin", {o + Vector2(200.f, 0.f), o + Vector2(400.f, 0.f)}, {"right"}},
        {"one swipe per touch", {o + Vector2(301.f, 0.f), o + Vector2(700.f, 0.f), o + Vector2(301.f, -700.f)}, {"right"}},
        {"a diagonal sends nothing", {o + Vector2(400.f, 400.f)}, {}},
        // The diagonal moved the origin: 301 px left of it is a swipe, though it is near the start.
        {"after a diagonal the origin moved", {o + Vector2(400.f, 400.f), o + Vector2(99.f, 400.f)}, {"left"}},
        {"a direction just inside the threshold", {o + Vector2(400.f, 290.f)}, {"right"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        InputSystem::TouchPress(o);
        for (Vector2 point : c.Through) InputSystem::TouchMove(point);
        // Lifting the finger ends the touch, so the next case starts with a new origin and may
        // swipe again.
        InputSystem::TouchRelease();
        EXPECT_EQ(recorder->Take(), c.Expected);
    }
}

TEST_F(InputServices, TheSwipeThresholdFollowsTheScreenWidthAndAZeroWidthDetectsNothing) {
    InputInstaller installer;
    Start(installer);
    // Resized after the start, which shows that the width is not fixed when the service starts.
    // The threshold is now 0.3 × 2000 = 600 px.
    engine::Screen::SetSize(2000, 1000);
    // 301 px would be a swipe on the 1000 px screen but falls short here; the 601 px of the next
    // swipe is enough.
    Swipe({100.f, 100.f}, {{401.f, 100.f}});
    EXPECT_EQ(recorder->Take(), Heard{});
    Swipe({100.f, 100.f}, {{701.f, 100.f}});
    EXPECT_EQ(recorder->Take(), Heard{"right"});
    // A zero width would put the threshold at 0, which any movement exceeds. The 800 px drag must
    // still send nothing.
    engine::Screen::SetSize(0, 1000);
    Swipe({100.f, 100.f}, {{100.f, 900.f}});
    EXPECT_EQ(recorder->Take(), Heard{});
    // Disposed: touches reach nothing.
    engine::Screen::SetSize(1000, 1000);
    // TearDown disposes the container again, so Dispose has to tolerate a second call.
    container->Dispose();
    // At this width the drag of 800 px is far over the 300 px threshold, so silence can only come
    // from the disposal.
    Swipe({100.f, 100.f}, {{100.f, 900.f}});
    EXPECT_EQ(recorder->Take(), Heard{});
}

TEST_F(InputServices, TheKeyboardMapsWasdAndTheArrowsOnPress) {
    auto keyboard = std::make_shared<KeyboardInputService>(bus);
    keyboard->Initialize();
    const std::pair<KeyCode, const char*> keys[] = {
        {KeyCode::W, "jump"}, {KeyCode::UpArrow, "jump"},    {KeyCode::S, "slide"}, {KeyCode::DownArrow, "slide"},
        {KeyCode::A, "left"}, {KeyCode::LeftArrow, "left"}, {KeyCode::D, "right"}, {KeyCode::RightArrow, "right"},
    };
    for (const auto& [key, event] : keys) {
        InputSystem::KeyDown(key);
        // Released before the next key, because neighbours in the table share an action, and a
        // second key for an action already held sends nothing.
        InputSystem::KeyUp(key);
        EXPECT_EQ(recorder->Take(), Heard{event}) << static_cast<int>(key);
    }
    InputSystem::KeyDown(KeyCode::W);
    InputSystem::KeyDown(KeyCode::UpArrow); // the jump is already held
    // Not among the mapped keys, so it adds nothing to the single jump.
    InputSystem::KeyDown(KeyCode::Space);
    EXPECT_EQ(recorder->Take(), Heard{"jump"});
    keyboard->Dispose();
    InputSystem::KeyDown(KeyCode::D);
    EXPECT_EQ(recorder->Take(), Heard{});
}

TEST_F(InputServices, ScriptedActionsAreSentAtTheirCountedPhysicsStepsAfterTheStart) {
    ScriptedInputInstaller installer;
    installer.UseScriptedInput = true;
    // Each delay counts from the action before it, the first from the start event: 10, then 10 + 5
    // = 15, then 15 + 1 = 16.
    installer.Settings->InputActions = {{InputActionEnum::JUMP, 10}, {InputActionEnum::RIGHT, 5}, {InputActionEnum::SLIDE, 1}};
    Start(installer);
    // Runs the given number of physics steps and prefixes each event with the step it came in,
    // counted from 1 at every call.
    auto step = [&](int steps) {
        std::vector<std::string> seen;
        for (int i = 1; i <= steps; ++i) {
            container->FixedTick();
            for (const auto& event : recorder->Take()) seen.push_back(std::to_string(i) + " " + event);
        }
        return seen;
    };
    // Twenty steps are more than the first delay of 10, so this shows that counting begins with
    // StartGameEvent and not with the container.
    EXPECT_EQ(step(20), Heard{}) << "nothing before StartGameEvent";
    engine::Forget(bus->Dispatch(Tumblewick::Gameplay::Events::StartGameEvent()));
    EXPECT_EQ(step(30), (Heard{"10 jump", "15 right", "16 slide"}));
    // Fourteen steps follow the last action, yet the counter stays at 0: it does not run on once
    // the list is finished.
    EXPECT_EQ(installer.Settings->PhysicsFramesSinceLastAction, 0);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
}

TEST_F(InputServices, AScriptedDelayOfZeroOrLessStopsTheReplayAndIsWarnedAboutOnce) {
    ScriptedInputInstaller installer;
    installer.UseScriptedInput = true;
    // The list is indexed from 0, so the jump with delay 0 is action 1, the one named in the
    // warning. The slide behind it is never reached.
    installer.Settings->InputActions = {{InputActionEnum::LEFT, 2}, {InputActionEnum::JUMP, 0}, {InputActionEnum::SLIDE, -1}};
    Start(installer);
    engine::Forget(bus->Dispatch(Tumblewick::Gameplay::Events::StartGameEvent()));
    for (int i = 0; i < 50; ++i) container->FixedTick();
    EXPECT_EQ(recorder->Take(), Heard{"left"});
    // The left move is sent at step 2 and resets the counter, which then grows through the
    // remaining 50 - 2 = 48 steps although the replay is stuck.
    EXPECT_EQ(installer.Settings->PhysicsFramesSinceLastAction, 48);
    // The bad entry stays current for all those steps, so a warning given at each step would show
    // up here as a higher count.
    ASSERT_EQ(log.Count(engine::LogType::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Scripted input action 1 has a delay of 0 physics frames: the replay stops there"));
}

TEST_F(InputServices, WithoutItsFlagTheScriptedInstallerBindsNothing) {
    ScriptedInputInstaller installer;
    // A delay of 1 would fire on the first step, so five steps are enough to show that nothing was
    // bound.
    installer.Settings->InputActions = {{InputActionEnum::LEFT, 1}};
    Start(installer);
    engine::Forget(bus->Dispatch(Tumblewick::Gameplay::Events::StartGameEvent()));
    for (int i = 0; i < 5; ++i) container->FixedTick();
    EXPECT_EQ(recorder->Take(), Heard{});
}

TEST(ScriptedInputSettingsJson, TheActionListRoundTripsThroughItsJsonTextWithNumbers) {
    ScriptedInputSettings settings;
    settings.InputActions = {{InputActionEnum::SLIDE, 7}, {InputActionEnum::LEFT, 1}};
    settings.GenerateActionsJson();
    // Actions are stored by number, here 3 for SLIDE and 0 for LEFT, so renumbering the enum would
    // change the meaning of saved lists.
    EXPECT_EQ(settings.ActionsJson, R"([{"Action":3,"PhysicsFramesDelay":7},{"Action":0,"PhysicsFramesDelay":1}])");
    ScriptedInputSettings read;
    // Parsed into a second object, so its actions can only have come from the text.
    read.ActionsJson = settings.ActionsJson;
    read.ParseActionsJson();
    ASSERT_EQ(read.InputActions.size(), 2u);
    EXPECT_EQ(read.InputActions[0].Action, InputActionEnum::SLIDE);
    EXPECT_EQ(read.InputActions[1].PhysicsFramesDelay, 1);
    // An action number outside the accepted ones must raise an error and not be cast into the
    // enum.
    read.ActionsJson = R"([{"Action": 9, "PhysicsFramesDelay": 1}])";
    EXPECT_THROW(read.ParseActionsJson(), engine::content::ContentError);
}
