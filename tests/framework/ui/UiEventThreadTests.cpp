// Handlers of the service's, the layers' and the views' events are added and removed from worker
// threads while the main thread opens and closes views and so raises those events.
#include "tests/framework/ui/UiTestSupport.h"

#include <atomic>
#include <thread>

using namespace uitest;

TEST_F(UiFixture, HandlersAreAddedAndRemovedFromOtherThreadsWhileTheMainThreadRaisesTheEvents) {
    MakeService();
    ASSERT_TRUE(Service->OpenUiAsync(A, Popups, std::make_shared<TestData>(1)).IsCompletedSuccessfully());
    auto layer = LayerOf(Popups);
    auto view = ViewOf("A");
    ASSERT_TRUE(layer && view);

    constexpr int Workers = 4;
    constexpr int Cycles = 200;
    std::atomic<bool> stop{false};
    std::atomic<int> transient{0}, started{0}, keptCalls{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < Workers; ++w) {
        threads.emplace_back([&] {
            ++started;
            while (!stop.load()) {
                auto onService = Service->OnUiOpenedEvent().Add([&](UiDefinitionPtr, UiLayerDefinitionPtr) { ++transient; });
                auto onLayer = layer->OnUiClosedEvent.Add([&](UiDefinitionPtr, UiLayerDefinitionPtr) { ++transient; });
                auto onView = view->OnUiOpeningEvent.Add([&](UiView::DefinitionPtr) { ++transient; });
                EXPECT_TRUE(Service->OnUiOpenedEvent().Remove(onService));
                EXPECT_TRUE(layer->OnUiClosedEvent.Remove(onLayer));
                EXPECT_TRUE(view->OnUiOpeningEvent.Remove(onView));
            }
            // One handler of each list stays.
            Service->OnUiClosingEvent().Add([&](UiDefinitionPtr, UiLayerDefinitionPtr) { ++keptCalls; });
            layer->OnUiOpeningEvent.Add([&](UiDefinitionPtr, UiLayerDefinitionPtr) { ++keptCalls; });
            view->OnUiOpenedEvent.Add([&](UiView::DefinitionPtr) { ++keptCalls; });
        });
    }
    while (started.load() < Workers) std::this_thread::yield();
    // The main thread closes and opens the view meanwhile, raising every event of the three lists.
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        Service->CloseUi(A, Popups);
        Player.RunFrames(1);
        engine::Forget(Service->OpenUiAsync(A, Popups, std::make_shared<TestData>(cycle)));
    }
    stop = true;
    for (auto& thread : threads) thread.join();

    // What stays is called once per raise; what went is called no more.
    keptCalls = 0;
    const int transientBefore = transient.load();
    Service->CloseUi(A, Popups);
    Player.RunFrames(1);
    engine::Forget(Service->OpenUiAsync(A, Popups, std::make_shared<TestData>(0)));
    EXPECT_EQ(keptCalls.load(), 3 * Workers); // closing on the service, opening on the layer, opened on the view
    EXPECT_EQ(transient.load(), transientBefore);
    EXPECT_EQ(ViewOf("A")->CurrentState(), UiView::State::Opened);
}
