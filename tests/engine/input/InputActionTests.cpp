/*
 * Feeds raw key and touch events into the input system and checks which callbacks the actions of a
 * JSON map raise. The fixture parses the map, attaches a recorder to each action and enables the
 * map, after which tests send events and compare the recorded calls. The input system is static
 * state, so it is reset before and after each of these tests. Further tests cover maps that must
 * be refused and the signal raised when the screen size changes.
 */
#include "engine/content/ContentError.h"
#include "engine/input/Input.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Jump has two keys, to test controls that overlap. Touch performs on press and on release.
// Position passes values through without a start or a cancel.
constexpr const char* kMap = R"({"Name": "Test", "Actions": [
  {"Name": "Jump", "Type": "Button", "Bindings": [{"Path": "Keyboard/W", "Interaction": "Press"}, {"Path": "Keyboard/UpArrow"}]},
  {"Name": "Touch", "Type": "Button", "Bindings": [{"Path": "Touch/Press", "Interaction": "PressAndRelease"}]},
  {"Name": "Position", "Type": "PassThrough", "Bindings": [{"Path": "Touch/Position"}]}]})";

// Records every callback of every action of a map as "Action:phase" (with the value for positions).
struct Recorder {
    std::vector<std::string> Calls;
    // The callbacks keep a pointer to this recorder, so it must stay at the same address while the
    // action can still fire.
    void Watch(InputAction& action) {
        action.Started.Add([this](const InputCallbackContext& c) { Calls.push_back(c.Action.Name() + ":started"); });
        action.Performed.Add([this](const InputCallbackContext& c) {
            Calls.push_back(c.Action.Type() == InputActionType::PassThrough
                                ? c.Action.Name() + ":" + c.ReadVector2().ToString()
                                : c.Action.Name() + ":performed");
        });
        action.Cancelled.Add([this](const InputCallbackContext& c) { Calls.push_back(c.Action.Name() + ":cancelled"); });
    }
    // Hands over the calls and leaves the list empty, so the next comparison sees just what came
    // later.
    std::vector<std::string> Take() { return std::exchange(Calls, {}); }
};

class InputActions : public ::testing::Test {
protected:
    void SetUp() override {
        InputSystem::Reset();
        map = InputActionMap::FromJson(kMap);
        for (const auto& action : map->Actions()) recorder.Watch(*action);
        map->Enable();
    }
    void TearDown() override { InputSystem::Reset(); }

    std::unique_ptr<InputActionMap> map;
    Recorder recorder;
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(InputActions, AButtonStartsAndPerformsOnItsFirstControlAndCancelsOnTheLastRelease) {
    InputSystem::KeyDown(KeyCode::W);
    EXPECT_EQ(recorder.Take(), (Calls{"Jump:started", "Jump:performed"}));
    InputSystem::KeyDown(KeyCode::W);       // already down
    InputSystem::KeyDown(KeyCode::UpArrow); // a second bound key held with the first
    InputSystem::KeyUp(KeyCode::W);
    InputSystem::KeyDown(KeyCode::S);       // bound to nothing
    // Nothing is raised: W was already down, UpArrow joins a press in progress, and releasing W
    // still leaves UpArrow held. The action ends when its last held control is let go.
    EXPECT_EQ(recorder.Take(), Calls{});
    InputSystem::KeyUp(KeyCode::UpArrow);
    EXPECT_EQ(recorder.Take(), Calls{"Jump:cancelled"});
    InputSystem::KeyDown(KeyCode::UpArrow);
    EXPECT_EQ(recorder.Take(), (Calls{"Jump:started", "Jump:performed"}));
}

TEST_F(InputActions, TheTouchPressesMovesAndReleasesThePrimaryTouch) {
    InputSystem::TouchPress({10.f, 20.f});
    InputSystem::TouchMove({10.f, 20.f}); // no change
    InputSystem::TouchMove({30.f, 50.f});
    InputSystem::TouchPress({0.f, 0.f}); // already touching
    InputSystem::TouchRelease();
    InputSystem::TouchMove({1.f, 1.f}); // not touching
    InputSystem::TouchRelease();
    // Six calls from seven events: the press gives three, the real move one and the release two.
    // The move to the same place, the second press and the events after the release add nothing.
    EXPECT_EQ(recorder.Take(), (Calls{"Touch:started", "Touch:performed", "Position:(10.00, 20.00)", "Position:(30.00, 50.00)",
                                      "Touch:performed", "Touch:cancelled"}));
    InputSystem::TouchPress({30.f, 50.f}); // where the last touch ended: still reported
    // The stored position is already (30, 50), but a new press reports it anyway, so a listener
    // learns where each touch begins.
    EXPECT_EQ(recorder.Take(), (Calls{"Touch:started", "Touch:performed", "Position:(30.00, 50.00)"}));
}

TEST_F(InputActions, ADisabledMapHearsNothingAndForgetsAPressInProgress) {
    InputSystem::KeyDown(KeyCode::W);
    map->Disable();
    InputSystem::KeyUp(KeyCode::W);
    InputSystem::TouchPress({1.f, 1.f});
    // Disabling drops the press without a cancelled call, and neither the key release nor the
    // touch that follows is heard.
    EXPECT_EQ(recorder.Take(), (Calls{"Jump:started", "Jump:performed"}));
    InputSystem::TouchRelease();
    map->Enable();
    // Starts afresh, which shows that the press of W from before the disabling is not still
    // counted as held.
    InputSystem::KeyDown(KeyCode::UpArrow);
    EXPECT_EQ(recorder.Take(), (Calls{"Jump:started", "Jump:performed"}));

    // An action disabled by its own started callback performs nothing.
    recorder.Take();
    InputSystem::KeyUp(KeyCode::UpArrow);
    auto& jump = map->FindAction("Jump");
    // Added after the recorder's own callback, so "Jump:started" is recorded before the action
    // gets disabled.
    jump.Started.Add([&](const InputCallbackContext&) { jump.Disable(); });
    InputSystem::KeyDown(KeyCode::W);
    // The cancel comes from releasing UpArrow above. Pressing W then starts the action, and the
    // performed step is skipped because the action is now disabled.
    EXPECT_EQ(recorder.Take(), (Calls{"Jump:cancelled", "Jump:started"}));
    EXPECT_FALSE(jump.Enabled());
}

TEST_F(InputActions, AKeyDownAlsoCountsForTheDirectKeyQueryOfTheNextFrame) {
    InputSystem::KeyDown(KeyCode::Escape);
    // No player runs here to advance the frame, so the counter is moved by hand.
    ++Time::Internal().FrameCount;
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
}

TEST(InputActionMapJson, RefusesWhatCouldNeverFireNamingThePath) {
    struct Case {
        const char* Json;
        const char* Problem;
    };
    // Each case pairs a map with a piece of the expected message. The first includes the JSON path
    // down to the binding, to pin the form of the location.
    const Case cases[] = {
        {R"({"Actions": [{"Name": "A", "Bindings": [{"Path": "Keyboard/Q"}]}]})", "$.Actions[0].Bindings[0]: unknown input control 'Keyboard/Q'"},
        {R"({"Actions": [{"Name": "A", "Bindings": [{"Path": "Mouse/Left"}]}]})", "unknown input control 'Mouse/Left'"},
        {R"({"Actions": [{"Name": "A"}, {"Name": "A"}]})", "$.Actions[1]: action 'A' is declared twice"},
        {R"({"Actions": [{"Bindings": []}]})", "an action needs a name"},
        {R"({"Actions": [{"Name": "P", "Type": "PassThrough", "Bindings": [{"Path": "Keyboard/W"}]}]})", "a pass-through action reads a position"},
        {R"({"Actions": [{"Name": "A", "Type": "Axis"}]})", "unknown value \"Axis\""},
        {R"({"Actions": [{"Name": "A", "Bindings": [{"Path": "Touch/Press", "Interaction": "Hold"}]}]})", "unknown value \"Hold\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Json);
        try {
            InputActionMap::FromJson(c.Json, "map.json");
            // Records the failure without leaving the loop, so the remaining cases are still
            // tried.
            ADD_FAILURE() << "accepted";
        } catch (const content::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Problem), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("map.json"), std::string::npos) << e.what();
        }
    }
    auto map = InputActionMap::FromJson(kMap);
    EXPECT_EQ(map->Name(), "Test");
    EXPECT_EQ(map->FindAction("Jump").Bindings().size(), 2u);
    EXPECT_THROW(map->FindAction("Slide"), std::out_of_range);
}

TEST(ScreenSize, RaisesItsSignalOnlyWhenTheSizeChanges) {
    // Sets a known size before subscribing, so the first call inside the subscription is a repeat
    // whatever size was set before.
    Screen::SetSize(1080, 1920);
    int raised = 0;
    auto token = Screen::SizeChanged().Add([&] { ++raised; });
    Screen::SetSize(1080, 1920);
    Screen::SetSize(720, 1280);
    Screen::SetSize(720, 1280);
    Screen::SetSize(0, 1280);
    // The change to 720 by 1280 and the change to width 0 count. The two repeated sizes do not.
    EXPECT_EQ(raised, 2);
    // The callback refers to a local variable, so it must be removed before this test returns.
    Screen::SizeChanged().Remove(token);
    Screen::Reset();
}
