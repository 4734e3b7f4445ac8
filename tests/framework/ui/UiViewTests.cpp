/*
 * Drives a single view through its state machine and checks the resulting state, the activity of
 * its object, the log and the order of recorded calls. The fixture builds a view whose hooks and
 * events append to one shared Trace, so a test can compare a whole sequence at once. Triggers
 * start a transition, and a simulated driver clock then moves any animation forward. The cases
 * cover opening and closing, refused transitions, callbacks that arrive late, unloading and typed
 * data.
 */
#include "UiTestSupport.h"

using namespace uitest;
using Strings = std::vector<std::string>;
using Trigger = UiView::StateTrigger;
using State = UiView::State;

namespace {
// A view on its own, loaded as a layer would have loaded it, with its events recorded.
struct ViewFixture : UiFixture {
    // The two arguments are animation lengths in seconds, and zero lets a transition finish inside
    // the trigger call. Subscribers are added before Init, and Trace is cleared last, so a test
    // sees just what its own triggers cause.
    std::shared_ptr<TestView> Make(float open = 0.f, float close = 0.f) {
        auto view = MakeView("V", &Trace, open, close);
        // The object starts inactive, so a later ActiveSelf() of true proves that opening
        // activated it.
        view->GetGameObject()->SetActive(false);
        view->OnUiOpeningEvent.Add([this](UiDefinitionPtr) { Trace.push_back("opening"); });
        view->OnUiOpenedEvent.Add([this](UiDefinitionPtr) { Trace.push_back("opened"); });
        view->OnUiClosingEvent.Add([this](UiDefinitionPtr) { Trace.push_back("closing"); });
        view->OnUiClosedEvent.Add([this](UiDefinitionPtr, std::shared_ptr<UiView>) { Trace.push_back("closed"); });
        view->Init(Definition("V"));
        Trace.clear();
        return view;
    }
};
} // namespace

TEST_F(ViewFixture, WithoutAnimationsOpenAndCloseRunEveryStepInTheTrigger) {
    auto view = Make();
    view->ExecuteStateTrigger(Trigger::Open);
    EXPECT_EQ(view->CurrentState(), State::Opened);
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(view->Visible());
    view->Close();
    EXPECT_EQ(view->CurrentState(), State::Closed);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(view->Visible());
    // Within each step the view's own hook runs before the event's subscribers, and the step in
    // progress is reported before the completed one.
    EXPECT_EQ(Trace, (Strings{"OnOpening:V", "opening", "OnOpened:V", "opened", "OnClosing:V", "closing", "OnClosed:V", "closed"}));
}

TEST_F(ViewFixture, RefusedTriggersLogAndChangeNothing) {
    struct Case {
        // Triggers run first to bring a new view into the state from which the refused one is
        // tried.
        std::vector<Trigger> Before;
        Trigger Refused;
        State Stays;
        // The message names the state the trigger would lead to, not the trigger: ClosingComplete
        // appears as "Closed".
        const char* Message;
    };
    const std::vector<Case> cases = {
        {{}, Trigger::Close, State::Loaded, "[V] transition from Loaded to Closing will not be executed"},
        {{Trigger::Open, Trigger::Close}, Trigger::Close, State::Closed, "[V] transition from Closed to Closing will not be executed"},
        {{Trigger::Open}, Trigger::Open, State::Opened, "[V] transition from Opened to Opening will not be executed"},
        {{Trigger::Open}, Trigger::ClosingComplete, State::Opened, "[V] transition from Opened to Closed will not be executed"},
        {{}, Trigger::OpeningComplete, State::Loaded, "[V] transition from Loaded to Opened will not be executed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        auto view = Make();
        for (auto t : c.Before) view->ExecuteStateTrigger(t);
        // The setup triggers leave their own entries, so both records are emptied before the
        // refused trigger. Otherwise Trace could not be expected to be empty.
        Trace.clear();
        Log.Clear();
        view->ExecuteStateTrigger(c.Refused);
        EXPECT_EQ(view->CurrentState(), c.Stays);
        EXPECT_TRUE(Log.Contains(c.Message));
        EXPECT_TRUE(Trace.empty());
    }
}

TEST_F(ViewFixture, CloseDuringTheOpenAnimationAndTheStaleCallback) {
    // Close while opening: the late open callback is refused.
    auto view = Make(0.5f, 0.2f);
    view->ExecuteStateTrigger(Trigger::Open);
    Driver.AdvanceSeconds(0.1);
    view->Close();
    EXPECT_EQ(view->CurrentState(), State::Closing);
    // The close animation takes 0.2 s and started at 0.1 s, so it ends at 0.3 s, before the open
    // animation's 0.5 s.
    Driver.AdvanceSeconds(0.2);
    EXPECT_EQ(view->CurrentState(), State::Closed);
    // The clock now stands at 0.6 s, past the end of the abandoned open animation. Its callback
    // still arrives, and the Closed state turns it away.
    Driver.AdvanceSeconds(0.3);
    EXPECT_TRUE(Log.Contains("[V] transition from Closed to Opened will not be executed"));

    // Opened, closed and opened again before the first open animation ended: its callback
    // completes the second opening early.
    auto again = Make(0.5f, 0.1f);
    again->ExecuteStateTrigger(Trigger::Open);
    Driver.AdvanceSeconds(0.1);
    again->Close();
    // This outlasts the 0.1 s close, so the view is Closed at 0.22 s and can accept a second Open.
    Driver.AdvanceSeconds(0.12);
    again->ExecuteStateTrigger(Trigger::Open);
    EXPECT_EQ(again->CurrentState(), State::Opening);
    Driver.AdvanceSeconds(0.3); // 0.52 s after the first open, 0.3 s after the second
    EXPECT_EQ(again->CurrentState(), State::Opened);
}

// A view that was never opened unloads without any closed notification. After unloading, the
// closed event has no subscribers left, including the one the fixture added.
TEST_F(ViewFixture, UnloadClosesAtOnceOnlyWhenActiveAndDropsSubscribers) {
    auto never = Make();
    never->ExecuteStateTrigger(Trigger::Unload);
    EXPECT_EQ(never->CurrentState(), State::Unloaded);
    EXPECT_EQ(Trace, (Strings{"OnUnloaded:V"}));
    EXPECT_EQ(never->OnUiClosedEvent.Count(), 0u);

    // The close animation of 0.5 s is skipped: the trace goes straight to OnClosed, with no
    // closing entries and no advance of the clock.
    auto open = Make(0.f, 0.5f);
    open->ExecuteStateTrigger(Trigger::Open);
    Trace.clear();
    open->ExecuteStateTrigger(Trigger::Unload);
    EXPECT_EQ(Trace, (Strings{"OnClosed:V", "closed", "OnUnloaded:V"}));
}

TEST_F(ViewFixture, ClosingCompleteOnAViewDeactivatedElsewhereDoesNothing) {
    auto view = Make(0.f, 0.3f);
    view->ExecuteStateTrigger(Trigger::Open);
    view->Close();
    // Deactivating the object during the 0.3 s close means the completion at that time finds it
    // inactive. The state stays Closing and no closed event is raised.
    view->GetGameObject()->SetActive(false);
    Driver.AdvanceSeconds(0.4);
    EXPECT_EQ(view->CurrentState(), State::Closing);
    EXPECT_EQ(std::count(Trace.begin(), Trace.end(), "closed"), 0);
}

TEST_F(ViewFixture, TypedDataIsKeptWhenAnOpenBringsNone) {
    auto view = Make();
    view->SetUiData(std::make_shared<TestData>(4));
    // A null argument still counts as a call, hence two SetDataCalls, but it leaves the stored
    // value of 4 in place.
    view->SetUiData(nullptr);
    EXPECT_EQ(view->UiData->Value, 4);
    EXPECT_EQ(view->SetDataCalls, 2);
    // The failed cast must happen before the stored data is replaced, since the earlier value has
    // to survive the exception.
    EXPECT_THROW(view->SetUiData(std::make_shared<OtherData>()), engine::InvalidCastException);
    EXPECT_EQ(view->UiData->Value, 4);
}
