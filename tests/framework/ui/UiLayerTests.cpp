/*
 * Exercises the UI service through UiFixture: views are preloaded, opened, queued, closed and
 * unloaded on layers, and the outcome is read from recorded events, view states and the log.
 * Timings on Loader are set before MakeService, because a view takes its animation lengths when
 * the loader makes it. With Loader->Manual set, a load stays pending until CompleteNext, which
 * opens a window for acting in the middle of a load. Transitions of zero length finish inside the
 * call, so only tests with timed fades need Driver to advance frames.
 */
#include "UiTestSupport.h"

using namespace uitest;
using Strings = std::vector<std::string>;

TEST_F(UiFixture, OpeningAnUnloadedViewRaisesLoadingStartedLoadedOpeningThenOpenedAfterTheAnimation) {
    Loader->OpenSeconds = 0.3f;
    MakeService();
    auto open = Service->OpenUiAsync(A, Popups, std::make_shared<TestData>(1));
    EXPECT_TRUE(open.IsCompletedSuccessfully()); // done once the open started, not when it ends
    // The loader is not Manual here, so loading ends inside the open call and these three events
    // are recorded before any frame runs. Only the fade is left to wait for.
    EXPECT_EQ(Events(), (Strings{"LoadingStarted:A@Popups", "Loaded:A@Popups", "Opening:A@Popups"}));
    EXPECT_EQ(ViewOf("A")->CurrentState(), UiView::State::Opening);
    EXPECT_FALSE(ViewOf("A")->Interactable());
    // The two advances bracket the end of the 0.3 s fade: 0.28 s falls short of it, and 0.28 +
    // 0.04 = 0.32 s is past it.
    Driver.AdvanceSeconds(0.28);
    EXPECT_EQ(Events().size(), 3u);
    Driver.AdvanceSeconds(0.04);
    EXPECT_EQ(Events().back(), "Opened:A@Popups");
    EXPECT_TRUE(ViewOf("A")->Interactable());
    EXPECT_EQ(ViewOf("A")->UiData->Value, 1);
    // Placed on its layer, above nothing else, filling it.
    auto layer = LayerOf(Popups);
    EXPECT_EQ(ViewOf("A")->GetTransform()->Parent(), layer->GetTransform());
    EXPECT_EQ(ViewOf("A")->GetComponent<engine::RectTransform>()->AnchorMax(), engine::Vector2(1.f, 1.f));
}

TEST_F(UiFixture, TwoOpensDuringOneLoadLoadOnceOpenOnceWithTheLatestData) {
    Loader->Manual = true;
    MakeService();
    auto first = Service->OpenUiAsync(A, Popups, std::make_shared<TestData>(1));
    auto second = Service->OpenUiAsync(A, Popups, std::make_shared<TestData>(2));
    // The second open finds a load already running, so it only replaces the stored data (1 becomes
    // 2) and completes at once. The first task is the one tied to the load and completes with it.
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_FALSE(first.IsCompleted());
    Loader->CompleteNext();
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_EQ(Loader->Loads, 1);
    EXPECT_EQ(std::count(Trace.begin(), Trace.end(), "Opening:A@Popups"), 1);
    EXPECT_EQ(ViewOf("A")->UiData->Value, 2);
}

TEST_F(UiFixture, PreloadThenOpenAndCloseBeforeTheLoadCompletes) {
    MakeService();
    auto preload = Service->PreloadUi(A, Popups);
    EXPECT_TRUE(preload.IsCompletedSuccessfully());
    EXPECT_EQ(ViewOf("A")->CurrentState(), UiView::State::Loaded);
    EXPECT_FALSE(ViewOf("A")->GetGameObject()->ActiveSelf());
    engine::Forget(Service->PreloadUi(A, Popups)); // already loaded: nothing
    engine::Forget(Service->OpenUiAsync(A, Popups));
    // One load serves the preload, the repeated preload and the open, since a view is kept per
    // definition on its layer.
    EXPECT_EQ(Loader->Loads, 1);
    EXPECT_EQ(ViewOf("A")->CurrentState(), UiView::State::Opened);

    // Open, then close before the load completes: loaded, inactive, data kept for the next open.
    Loader->Manual = true;
    engine::Forget(Service->OpenUiAsync(B, Popups, std::make_shared<TestData>(7)));
    Service->CloseUi(B, Popups);
    Loader->CompleteNext();
    auto b = ViewOf("B");
    EXPECT_EQ(b->CurrentState(), UiView::State::Loaded);
    EXPECT_FALSE(b->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(LayerOf(Popups)->HasStoredData(B));
    // Manual is still set, so a new load would hang; B taking the value 8 without CompleteNext
    // shows that the loaded view is reused. The new data replaces the stored 7, and opening
    // consumes the stored entry.
    engine::Forget(Service->OpenUiAsync(B, Popups, std::make_shared<TestData>(8)));
    EXPECT_EQ(b->UiData->Value, 8);
    EXPECT_FALSE(LayerOf(Popups)->HasStoredData(B));
}

TEST_F(UiFixture, ClosingWhatIsNotThereChangesNothing) {
    MakeService();
    Service->CloseUi(A, Popups); // layer never made
    EXPECT_TRUE(Log.Contains("Layer Popups was not opened."));
    EXPECT_TRUE(Trace.empty());
    // Asking to close on an unknown layer must not create that layer as a side effect.
    EXPECT_FALSE(LayerOf(Popups));
    engine::Forget(Service->PreloadUi(A, Popups));
    // The preload has recorded its own events and hooks, so they are dropped before checking that
    // the closes add nothing.
    Trace.clear();
    Service->CloseUi(B, Popups); // neither loaded nor loading
    Service->CloseAllUi();       // A preloaded, never opened
    EXPECT_TRUE(Log.Contains("[A] transition from Loaded to Closing will not be executed"));
    // This checks the whole Trace rather than Events(), so the view's own hooks must stay silent
    // too.
    EXPECT_TRUE(Trace.empty());
    EXPECT_EQ(ViewOf("A")->CurrentState(), UiView::State::Loaded);
}

TEST_F(UiFixture, QueuedOpensWaitUntilTheLayerIsEmptyOneAfterTheOther) {
    MakeService();
    engine::Forget(Service->OpenUiAsync(A, Popups));
    auto queuedB = Service->OpenUiAsyncWhenLayerIsEmpty(B, Popups, nullptr);
    auto queuedC = Service->OpenUiAsyncWhenLayerIsEmpty(C, Popups, nullptr);
    // The task of a queued request completes once the request is queued, so awaiting it says
    // nothing about whether the view is open.
    EXPECT_TRUE(queuedB.IsCompleted());
    EXPECT_EQ(LayerOf(Popups)->QueuedCount(), 2u);
    EXPECT_FALSE(ViewOf("B"));
    // With no close time A reaches Closed inside this call, the layer becomes empty and B is
    // opened from the queue before the call returns. B then occupies the layer, so C keeps waiting
    // for the next close.
    Service->CloseUi(A, Popups);
    ASSERT_TRUE(ViewOf("B"));
    EXPECT_EQ(ViewOf("B")->CurrentState(), UiView::State::Opened);
    EXPECT_FALSE(ViewOf("C"));
    Service->CloseUi(B, Popups);
    EXPECT_EQ(ViewOf("C")->CurrentState(), UiView::State::Opened);
    // On an empty layer the request opens at once.
    Service->CloseUi(C, Popups);
    engine::Forget(Service->OpenUiAsyncWhenLayerIsEmpty(A, Popups, nullptr));
    EXPECT_EQ(ViewOf("A")->CurrentState(), UiView::State::Opened);
}

TEST_F(UiFixture, ReopeningAnOpenedViewReplacesItsDataAndMovesItToTheTop) {
    MakeService();
    engine::Forget(Service->OpenUiAsync(A, Popups, std::make_shared<TestData>(1)));
    engine::Forget(Service->OpenUiAsync(B, Popups));
    Trace.clear();
    engine::Forget(Service->OpenUiAsync(A, Popups, std::make_shared<TestData>(2)));
    EXPECT_EQ(ViewOf("A")->UiData->Value, 2);
    // Two views share the layer, at sibling indexes 0 and 1. A was opened first and moves from 0
    // to 1, where it is drawn over B.
    EXPECT_EQ(ViewOf("A")->GetTransform()->GetSiblingIndex(), 1);
    // Data and position change without an opening event, because the state change from Opened to
    // Opening is refused and only logged.
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Log.Contains("[A] transition from Opened to Opening will not be executed"));
}

TEST_F(UiFixture, OpenFailuresFaultTheTask) {
    // Only closing takes time; OpenSeconds stays 0, so the opens below finish inside their calls.
    Loader->CloseSeconds = 0.3f;
    MakeService();
    engine::Forget(Service->OpenUiAsync(A, Popups, std::make_shared<TestData>(1)));
    // Data of the wrong type: invalid cast, the view stays as it was.
    Service->CloseUi(A, Popups);
    Driver.AdvanceSeconds(0.4);
    // OtherData is valid UI data but not the TestData that TestView is declared with, so the cast
    // fails before the state changes.
    auto wrong = Service->OpenUiAsync(A, Popups, std::make_shared<OtherData>());
    EXPECT_TRUE(wrong.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(wrong.Exception()), engine::InvalidCastException);
    EXPECT_EQ(ViewOf("A")->CurrentState(), UiView::State::Closed);
    // An open while it is closing: not implemented; the close goes on.
    engine::Forget(Service->OpenUiAsync(A, Popups));
    // The close needs 0.3 s and no frame runs before the next open, so that open meets the view in
    // Closing.
    Service->CloseUi(A, Popups);
    auto whileClosing = Service->OpenUiAsync(A, Popups);
    EXPECT_TRUE(whileClosing.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(whileClosing.Exception()), engine::NotImplementedException);
    Driver.AdvanceSeconds(0.4);
    EXPECT_EQ(ViewOf("A")->CurrentState(), UiView::State::Closed);
}

TEST_F(UiFixture, AFailedLoadFaultsItsRequestAndALaterOpenLoadsAgain) {
    MakeService();
    Loader->Fail = std::make_exception_ptr(engine::InvalidOperationException("no such asset"));
    auto failed = Service->OpenUiAsync(A, Popups);
    EXPECT_TRUE(failed.IsFaulted());
    // A failed load has to leave the set of running loads. Otherwise the retry would be taken for
    // a second request on a load that never ends, and would start no load of its own.
    EXPECT_FALSE(LayerOf(Popups)->IsUiLoading(A));
    Loader->Fail = nullptr;
    auto retried = Service->OpenUiAsync(A, Popups);
    EXPECT_TRUE(retried.IsCompletedSuccessfully());
    // The loader counts a call before it looks at Fail, so the failed load and the retry make 2.
    EXPECT_EQ(Loader->Loads, 2);
    EXPECT_EQ(ViewOf("A")->CurrentState(), UiView::State::Opened);
}

TEST_F(UiFixture, UnloadAllClosesOpenViewsWithoutAnimationAndDropsStoredData) {
    Loader->CloseSeconds = 0.5f;
    MakeService();
    engine::Forget(Service->OpenUiAsync(A, Popups));
    Loader->Manual = true;
    engine::Forget(Service->OpenUiAsync(B, Popups, std::make_shared<TestData>(3))); // load in flight
    Trace.clear();
    // The restart event reaches the service over the bus and makes it unload its views. A's 0.5 s
    // close animation is skipped: Closed is recorded with no frame advanced.
    engine::Forget(Bus->Dispatch(Hearthkit::AppRestart::Events::AppWillRestartEvent{}));
    EXPECT_EQ(Events(), (Strings{"Closed:A@Popups"})); // no closing event, no animation
    // Only A has a view to unload at this point, since B is still loading.
    EXPECT_EQ(Loader->Unloads, 1);
    Loader->CompleteNext(); // placed, inactive, not opened: its data went with the unload
    auto b = ViewOf("B");
    EXPECT_EQ(b->CurrentState(), UiView::State::Loaded);
    EXPECT_FALSE(b->GetGameObject()->ActiveSelf());
    // Manual is still on and nothing completes a load here, so B opens from the view that was
    // placed after the unload.
    engine::Forget(Service->OpenUiAsync(B, Popups));
    EXPECT_EQ(b->CurrentState(), UiView::State::Opened);
    // Layers stay.
    EXPECT_TRUE(LayerOf(Popups));
}

TEST_F(UiFixture, LayersAreMadeOnceNamedOrderedAndSetUpForTheUiCamera) {
    Settings->SetPlaneDistances(100.f, 10.f);
    MakeService();
    auto transition = Layer("Transition", 99, engine::RenderMode::ScreenSpaceOverlay);
    auto panels = Layer("Panels", 0);
    auto twin = Layer("Popups", 10); // same name and order, another definition
    // A layer is made on first use. The orders come up as 99, 0, 10, 10, while the children of the
    // root must end up sorted by order.
    engine::Forget(Service->PreloadUi(A, transition));
    auto camera = Root->UiCamera();
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 1000.f); // an overlay layer leaves the camera alone
    engine::Forget(Service->PreloadUi(B, panels));
    engine::Forget(Service->PreloadUi(C, Popups));
    engine::Forget(Service->OpenUiAsync(A, Popups));
    engine::Forget(Service->PreloadUi(A, twin));
    auto rootTransform = Root->GetTransform();
    // Five requests use four definitions: Popups is used twice and gets one layer, while twin gets
    // its own because layers are matched by definition object, not by name and order.
    ASSERT_EQ(rootTransform->ChildCount(), 4);
    std::vector<std::string> names;
    for (int i = 0; i < rootTransform->ChildCount(); ++i) names.push_back(rootTransform->GetChild(i)->GetGameObject()->Name());
    EXPECT_EQ(names, (Strings{"Panels (Order: 0)", "Popups (Order: 10)", "Popups (Order: 10)", "Transition (Order: 99)"}));
    EXPECT_NE(LayerOf(Popups), LayerOf(twin));

    auto canvas = LayerOf(Popups)->GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas->RenderMode, engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->SortingOrder, 10);
    EXPECT_FLOAT_EQ(canvas->PlaneDistance, 210.f);
    EXPECT_EQ(canvas->WorldCamera(), camera);
    // The canvas stands 210 units from the camera, so the far plane has to lie beyond that for the
    // layer to be drawn.
    EXPECT_GE(camera->FarClipPlane(), 220.f);
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.01f);
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_EQ(camera->ClearFlags(), engine::CameraClearFlags::Depth);
    EXPECT_EQ(LayerOf(transition)->GetComponent<engine::Canvas>()->RenderMode, engine::RenderMode::ScreenSpaceOverlay);
}

TEST_F(UiFixture, BackKeyClosesTheLastShowingViewOfTheLowestFlaggedLayer) {
    Loader->CloseSeconds = 0.3f;
    MakeService();
    auto low = Layer("Low", 0, engine::RenderMode::ScreenSpaceCamera, true);
    auto high = Layer("High", 10, engine::RenderMode::ScreenSpaceCamera, true);
    engine::Forget(Service->OpenUiAsync(C, high));
    engine::Forget(Service->OpenUiAsync(A, low));
    engine::Forget(Service->OpenUiAsync(B, low));
    Driver.PressBack();
    EXPECT_EQ(ViewOf("B")->CurrentState(), UiView::State::Closing);
    // A closing view no longer counts as showing. That is why the second press picks A instead of
    // hitting B again.
    EXPECT_EQ(LayerOf(low)->ShowingDefinitions(), (std::vector<UiDefinitionPtr>{A}));
    Driver.PressBack(); // B still animating out
    EXPECT_EQ(ViewOf("A")->CurrentState(), UiView::State::Closing);
    EXPECT_EQ(ViewOf("C")->CurrentState(), UiView::State::Opened);
    Driver.PressBack(); // the next layer
    EXPECT_EQ(ViewOf("C")->CurrentState(), UiView::State::Closing);

    // Switched off, or on a layer that does not take part, the key does nothing.
    Driver.AdvanceSeconds(0.4);
    engine::Forget(Service->OpenUiAsync(A, low));
    // This makes a second B view, apart from the closed one on the low layer. ViewOf searches from
    // the newest view, so it returns this one below.
    engine::Forget(Service->OpenUiAsync(B, Popups));
    // The switch is changed after the service was set up, so it has to be read at each key press
    // to have an effect.
    Settings->ClosePanelsWithBackButton = false;
    Driver.PressBack();
    EXPECT_EQ(ViewOf("A")->CurrentState(), UiView::State::Opened);
    Settings->ClosePanelsWithBackButton = true;
    Service->CloseUi(A, low);
    Driver.AdvanceSeconds(0.4);
    // No flagged layer has a showing view left, and the press must not fall through to Popups,
    // which was made without the back flag.
    Driver.PressBack();
    EXPECT_EQ(ViewOf("B")->CurrentState(), UiView::State::Opened);
}

TEST_F(UiFixture, CloseAllVariantsChooseTheirLayersAndViews) {
    auto panels = Layer("Panels", 0);
    MakeService();
    engine::Forget(Service->OpenUiAsync(A, panels));
    engine::Forget(Service->OpenUiAsync(B, Popups));
    engine::Forget(Service->OpenUiAsync(C, Popups));
    // Starting from A on panels and B and C on Popups, the three calls close B, then A, then C, so
    // each one leaves something open that the next one can close.
    Service->CloseAllUiOnLayerExcept({C}, Popups);
    EXPECT_EQ(ViewOf("B")->CurrentState(), UiView::State::Closed);
    EXPECT_EQ(ViewOf("C")->CurrentState(), UiView::State::Opened);
    Service->CloseAllUiExceptLayers({Popups});
    EXPECT_EQ(ViewOf("A")->CurrentState(), UiView::State::Closed);
    EXPECT_EQ(ViewOf("C")->CurrentState(), UiView::State::Opened);
    Service->CloseAllUiOnLayer(Popups);
    EXPECT_EQ(ViewOf("C")->CurrentState(), UiView::State::Closed);
}

TEST_F(UiFixture, ViewClassFormsNeedAProviderAndDisposeDropsSubscribers) {
    MakeService();
    auto open = Service->OpenUiAsync<TestView>(Popups);
    ASSERT_TRUE(open.IsFaulted());
    try {
        std::rethrow_exception(open.Exception());
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "OpenUiAsync should only be called if a UiDefinitionProvider is implemented!");
    }
    EXPECT_TRUE(Service->PreloadUi<TestView>(Popups).IsFaulted());
    // CloseUi has no task to carry the failure, so it throws directly where the two async forms
    // return a faulted task.
    EXPECT_THROW(Service->CloseUi<TestView>(Popups), engine::InvalidOperationException);
    EXPECT_FALSE(LayerOf(Popups));

    engine::Forget(Service->OpenUiAsync(A, Popups));
    Service->Dispose();
    // Clearing after Dispose leaves out whatever Dispose itself recorded, so the check covers only
    // the later CloseUi.
    Trace.clear();
    Service->CloseUi(A, Popups);
    EXPECT_TRUE(Events().empty());
    // With Service null, the fixture's destructor skips its own Dispose and the service is not
    // disposed twice.
    Service.reset();
}
