/*
 * Drives the listener container of a single event type directly, without the bus around it. Probes
 * write their names to a shared trace as they are called, while tracked probes raise a flag once
 * their memory is freed. Together these show who was called and whether a dead registration is
 * still held.
 */
#include "framework/core/EventBus/EventListenerContainer.h"

#include "engine/tasks/Tasks.h"
#include "tests/framework/core/EventBus/Probe.h"
#include "tests/support/TaskTestContext.h"

#include <gtest/gtest.h>

using namespace Hearthkit::EventBus;
using namespace busprobe;
using engine::Task;

namespace {

struct ContainerTest : ::testing::Test {
    engine::testing::TaskTestContext Runtime;
    std::shared_ptr<EventListenerContainer<Ping>> Container = std::make_shared<EventListenerContainer<Ping>>();
    Trace Calls;
    Ping Event;

    Task<> Trigger() { return Container->TriggerListeners(EventInstance::Of(Event)); }
};

} // namespace

TEST_F(ContainerTest, IgnoresListenersAndEventsOfOtherTypes) {
    auto probe = std::make_shared<Probe<Ping>>("ping", &Calls);
    auto other = std::make_shared<Probe<Pong>>("pong", &Calls);
    Container->AddListener<Ping>(probe);
    Container->AddListener<Pong>(other); // another type: nothing
    Container->RemoveListener<Pong>(other);
    Container->AddListener<Ping>(nullptr);
    EXPECT_TRUE(Container->IsHandlingEventType<Ping>());
    EXPECT_FALSE(Container->IsHandlingEventType<Pong>());

    // An event of another type and an empty one both end as a successful delivery that calls
    // nobody, not as a fault.
    EXPECT_TRUE(Container->TriggerListeners(EventInstance::Of(Pong{})).IsCompletedSuccessfully());
    EXPECT_TRUE(Container->TriggerListeners(EventInstance{}).IsCompletedSuccessfully()); // missing event
    EXPECT_TRUE(Calls.empty());
    EXPECT_TRUE(Trigger().IsCompletedSuccessfully());
    EXPECT_EQ(Calls, (Trace{"ping"}));
}

TEST_F(ContainerTest, DeadEntriesMetByADeliveryAreRemovedAtItsEnd) {
    bool firstReleased = false, secondReleased = false;
    // Object and control block share one allocation, which a weak registration keeps alive. The
    // flag therefore turns true only when the last owner and the container's entry are both gone.
    auto first = MakeTrackedProbe<Ping>(&firstReleased, "first", &Calls);
    auto second = MakeTrackedProbe<Ping>(&secondReleased, "second", &Calls);
    // The killer runs first and drops the second listener after the snapshot, before its turn.
    auto killer = std::make_shared<Probe<Ping>>("killer", &Calls, [&](Ping&) {
        // The capture is by reference, so this drops the test's only owner of the listener.
        second.reset();
        return Task<>::Completed();
    });
    Container->AddListener<Ping>(first);
    Container->AddListener<Ping>(killer);
    Container->AddListener<Ping>(second);
    // This one is dead before the delivery starts, the second dies during it; both entries must
    // go.
    first.reset();

    EXPECT_TRUE(Trigger().IsCompletedSuccessfully());
    EXPECT_EQ(Calls, (Trace{"killer"}));
    EXPECT_TRUE(firstReleased);
    EXPECT_TRUE(secondReleased);
}

TEST_F(ContainerTest, TwoDeliveriesUnderWayEachRemoveTheDeadEntriesTheyMet) {
    engine::TaskCompletionSource<> wait;
    bool released = false;
    auto waiter = std::make_shared<Probe<Ping>>("waiter", &Calls, [&](Ping&) { return wait.GetTask(); });
    auto doomed = MakeTrackedProbe<Ping>(&released, "doomed", &Calls);
    Container->AddListener<Ping>(waiter);
    Container->AddListener<Ping>(doomed);

    // Both deliveries stop at the waiter's pending task, each with the doomed listener still ahead
    // of it.
    Task<> one = Trigger();
    Task<> two = Trigger();
    doomed.reset();
    wait.SetResult(); // both resume; the second finds the entry already removed and passes over it
    EXPECT_TRUE(one.IsCompletedSuccessfully());
    EXPECT_TRUE(two.IsCompletedSuccessfully());
    EXPECT_EQ(Calls, (Trace{"waiter", "waiter"}));
    EXPECT_TRUE(released);

    Calls.clear();
    // The wait is already completed, so this delivery finishes at once. Had the second clean-up
    // taken out another entry, the trace would be empty.
    EXPECT_TRUE(Trigger().IsCompletedSuccessfully()); // the waiter's registration kept its place
    EXPECT_EQ(Calls, (Trace{"waiter"}));
}
