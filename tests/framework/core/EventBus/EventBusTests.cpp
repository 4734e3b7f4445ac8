#include "framework/core/EventBus/EventBus.h"

#include "engine/base/SharedObjects.h"
#include "engine/tasks/Tasks.h"
#include "tests/framework/core/EventBus/Probe.h"
#include "tests/support/TaskTestContext.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

using namespace Hearthkit::EventBus;
using namespace busprobe;
using engine::Task;
using engine::TaskCompletionSource;

namespace {

// Every case runs with the lock-free type index and with the locked walk for types beyond it, and
// with listeners made by engine::MakeShared (called through their guard) and by std::make_shared
// (pinned by a weak lock).
struct BusCase {
    std::size_t IndexedTypes;
    bool Guarded;
};

struct EventBusTest : ::testing::TestWithParam<BusCase> {
    engine::testing::TaskTestContext Runtime;
    std::shared_ptr<IEventBus> Bus = NewBus();

    std::shared_ptr<IEventBus> NewBus() { return std::make_shared<EventBus>(GetParam().IndexedTypes); }
    template <class T, class... Args>
    std::shared_ptr<T> Make(Args&&... args) {
        if (GetParam().Guarded) return engine::MakeShared<T>(std::forward<Args>(args)...);
        return std::make_shared<T>(std::forward<Args>(args)...);
    }
    Trace Calls;
    std::vector<std::shared_ptr<Probe<Ping>>> Owned; // the bus holds listeners weakly

    std::shared_ptr<Probe<Ping>> Listen(std::string name, Probe<Ping>::Action action = {}) {
        auto probe = Make<Probe<Ping>>(std::move(name), &Calls, std::move(action));
        Owned.push_back(probe);
        Bus->AddListener<Ping>(probe);
        return probe;
    }
    Task<> Send(int value = 0) {
        Ping e;
        e.Value = value;
        return Bus->Dispatch(e);
    }
};

std::string Describe(const Task<>& task) { return engine::DescribeException(task.Exception()); }

} // namespace

INSTANTIATE_TEST_SUITE_P(TypeLookupAndListeners, EventBusTest,
                         ::testing::Values(BusCase{EventBus::DefaultIndexedTypes, true}, BusCase{0, true},
                                           BusCase{EventBus::DefaultIndexedTypes, false}, BusCase{0, false}),
                         [](const auto& info) {
                             return std::string(info.param.IndexedTypes ? "Indexed" : "Walked") +
                                    (info.param.Guarded ? "Guarded" : "Pinned");
                         });

TEST_P(EventBusTest, CallsListenersInRegistrationOrderDuplicatesAtBothPositions) {
    auto a = Listen("a");
    auto b = Listen("b");
    Bus->AddListener<Ping>(a);

    EXPECT_TRUE(Send().IsCompletedSuccessfully());
    EXPECT_EQ(Calls, (Trace{"a", "b", "a"}));

    Calls.clear();
    Bus->RemoveListener<Ping>(a); // the earliest registration only
    EXPECT_TRUE(Send().IsCompletedSuccessfully());
    EXPECT_EQ(Calls, (Trace{"b", "a"}));

    Calls.clear();
    Bus->RemoveListener<Ping>(a);
    Bus->RemoveListener<Ping>(a); // not registered any more: nothing
    Bus->RemoveListener<Ping>(b);
    EXPECT_TRUE(Send().IsCompletedSuccessfully()); // empty container: nobody is called
    EXPECT_TRUE(Calls.empty());

    auto c = Listen("c"); // the type's container is reused
    EXPECT_TRUE(Send().IsCompletedSuccessfully());
    EXPECT_EQ(Calls, (Trace{"c"}));
}

TEST_P(EventBusTest, TypesWithoutListenersAndNullListenersChangeNothing) {
    EXPECT_TRUE(Bus->Dispatch(Pong{}).IsCompletedSuccessfully());
    Bus->RemoveListener<Pong>(Make<Probe<Pong>>("x", &Calls));
    Bus->AddListener<Pong>(nullptr);
    Bus->RemoveListener<Pong>(nullptr);
    EXPECT_TRUE(Bus->Dispatch(Pong{}).IsCompletedSuccessfully());

    // Types are kept apart, also for a class that listens to several of them.
    struct Both : IEventListener<Ping>, IEventListener<Pong> {
        Trace* Out;
        explicit Both(Trace* out) : Out(out) {}
        Task<> OnEvent(Ping e) override {
            Out->push_back("value " + std::to_string(e.Value));
            return Task<>::Completed();
        }
        Task<> OnEvent(Pong) override {
            Out->push_back("other");
            return Task<>::Completed();
        }
    };
    auto both = Make<Both>(&Calls);
    Bus->AddListener<Ping>(both);
    Bus->AddListener<Pong>(both);
    engine::Forget(Send(7));
    engine::Forget(Bus->Dispatch(Pong{}));
    Bus->RemoveListener<Ping>(both);
    engine::Forget(Send(8));
    EXPECT_EQ(Calls, (Trace{"value 7", "other"}));
}

TEST_P(EventBusTest, ADeliveryWalksTheSnapshotTakenWhenItStarted) {
    std::shared_ptr<Probe<Ping>> second, added;
    std::shared_ptr<Probe<Ping>> oneShot;
    oneShot = Listen("one-shot", [&](Ping&) {
        Bus->RemoveListener<Ping>(oneShot);
        return Task<>::Completed();
    });
    Listen("remover", [&](Ping&) {
        Bus->RemoveListener<Ping>(second);
        if (!added) added = Listen("added");
        return Task<>::Completed();
    });
    second = Listen("second");

    EXPECT_TRUE(Send().IsCompletedSuccessfully());
    EXPECT_EQ(Calls, (Trace{"one-shot", "remover", "second"})); // removed later in the snapshot: still called

    Calls.clear();
    EXPECT_TRUE(Send().IsCompletedSuccessfully());
    EXPECT_EQ(Calls, (Trace{"remover", "added"})); // added during the first: after the earlier ones
}

TEST_P(EventBusTest, ADestroyedListenerIsSkippedAndItsRegistrationDroppedAfterASuccessfulDelivery) {
    bool released = false;
    auto gone = MakeTrackedProbe<Ping>(&released, "gone", &Calls, GetParam().Guarded);
    Bus->AddListener<Ping>(gone);
    bool fail = true;
    Listen("failing", [&](Ping&) {
        return fail ? Task<>::FromException(std::make_exception_ptr(std::runtime_error("no"))) : Task<>::Completed();
    });
    gone.reset();
    EXPECT_FALSE(released); // the registration still refers to it

    EXPECT_TRUE(Send().IsFaulted());
    EXPECT_FALSE(released); // a failed delivery leaves the dead entry
    fail = false;
    EXPECT_TRUE(Send().IsCompletedSuccessfully());
    EXPECT_TRUE(released); // the successful one removed it
    EXPECT_EQ(Calls, (Trace{"failing", "failing"}));
}

TEST_P(EventBusTest, TheFirstFailureEndsTheDeliveryAndFailsTheTask) {
    struct Case {
        const char* Name;
        std::function<Task<>()> Fail;
        const char* Expected;
    };
    const Case cases[] = {
        {"throws", []() -> Task<> { throw std::runtime_error("thrown"); }, "thrown"},
        {"faulted task", [] { return Task<>::FromException(std::make_exception_ptr(std::runtime_error("faulted"))); },
         "faulted"},
        {"empty task", [] { return Task<>(); }, "empty task"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Bus = NewBus();
        Calls.clear();
        Listen("first");
        Listen("second", [&](Ping&) { return c.Fail(); });
        Listen("third");
        Task<> task;
        EXPECT_NO_THROW(task = Send());
        ASSERT_TRUE(task.IsFaulted());
        EXPECT_NE(Describe(task).find(c.Expected), std::string::npos) << Describe(task);
        EXPECT_EQ(Calls, (Trace{"first", "second"}));
    }

    // A sender that drops the task carries on; the failure surfaces once as unobserved.
    int unobserved = 0;
    auto token = engine::TaskScheduler::AddUnobservedTaskExceptionHandler(
        [&](const void*, engine::UnobservedTaskExceptionEventArgs&) { ++unobserved; });
    engine::TaskScheduler::ReportUnobserved();
    unobserved = 0;
    engine::Forget(Send());
    engine::TaskScheduler::ReportUnobserved();
    EXPECT_EQ(unobserved, 1);
    engine::TaskScheduler::RemoveUnobservedTaskExceptionHandler(token);
}

TEST_P(EventBusTest, ValueEventsAreCopiedPerListenerReferenceEventsShared) {
    int seenBySecond = -1;
    Listen("changer", [](Ping& e) {
        e.Value = 99;
        return Task<>::Completed();
    });
    Listen("reader", [&](Ping& e) {
        seenBySecond = e.Value;
        return Task<>::Completed();
    });
    Ping sent;
    sent.Value = 1;
    EXPECT_TRUE(Bus->Dispatch(sent).IsCompletedSuccessfully());
    EXPECT_EQ(seenBySecond, 1);
    EXPECT_EQ(sent.Value, 1);

    bool secondSawBlocked = false;
    auto blocker = Make<Probe<Swipe>>("blocker", &Calls, [](std::shared_ptr<Swipe>& e) {
        e->Blocked = true;
        return Task<>::Completed();
    });
    auto reader = Make<Probe<Swipe>>("ref reader", &Calls, [&](std::shared_ptr<Swipe>& e) {
        secondSawBlocked = e->Blocked;
        return Task<>::Completed();
    });
    Bus->AddListener<Swipe>(blocker);
    Bus->AddListener<Swipe>(reader);
    auto shared = std::make_shared<Swipe>();
    EXPECT_TRUE(Bus->Dispatch(shared).IsCompletedSuccessfully());
    EXPECT_TRUE(secondSawBlocked);
    EXPECT_TRUE(shared->Blocked); // seen by the sender once Dispatch returned

    Calls.clear();
    EXPECT_TRUE(Bus->Dispatch(std::shared_ptr<Swipe>()).IsCompletedSuccessfully());
    EXPECT_TRUE(Calls.empty()); // a null reference event reaches nobody
}

TEST_P(EventBusTest, APendingListenerTaskHoldsBackTheListenersAfterIt) {
    TaskCompletionSource<> first, second;
    Listen("first", [&](Ping&) { return first.GetTask(); });
    Listen("second", [&](Ping&) { return second.GetTask(); });
    Listen("third");

    Task<> delivery = Send();
    EXPECT_FALSE(delivery.IsCompleted());
    EXPECT_EQ(Calls, (Trace{"first"}));

    // A second dispatch meanwhile runs over its own snapshot, independently.
    Task<> other = Send();
    EXPECT_EQ(Calls, (Trace{"first", "first"}));

    first.SetResult(); // resumes both deliveries inline on the main context
    EXPECT_EQ(Calls, (Trace{"first", "first", "second", "second"}));
    EXPECT_FALSE(delivery.IsCompleted());

    std::thread worker([&] { second.SetResult(); }); // completes elsewhere: resumes on the main thread
    worker.join();
    EXPECT_FALSE(delivery.IsCompleted());
    Runtime.Frame();
    EXPECT_EQ(Calls, (Trace{"first", "first", "second", "second", "third", "third"}));
    EXPECT_TRUE(delivery.IsCompletedSuccessfully());
    EXPECT_TRUE(other.IsCompletedSuccessfully());
}

TEST_P(EventBusTest, APendingDeliveryFailsWithTheLaterListenersFailure) {
    TaskCompletionSource<> wait;
    Listen("waits", [&](Ping&) { return wait.GetTask(); });
    Listen("throws", [](Ping&) -> Task<> { throw std::runtime_error("late failure"); });
    Listen("never");
    Task<> delivery = Send();
    wait.SetResult();
    ASSERT_TRUE(delivery.IsFaulted());
    EXPECT_NE(Describe(delivery).find("late failure"), std::string::npos);
    EXPECT_EQ(Calls, (Trace{"waits", "throws"}));
}

TEST_P(EventBusTest, AReentrantDispatchRunsInsideTheListenerOverAFreshSnapshot) {
    TaskCompletionSource<> pending;
    int depth = 0;
    Listen("outer", [&](Ping& e) {
        if (e.Value == 0) {
            ++depth;
            Listen("late"); // in the inner snapshot, not in the outer one
            Task<> inner = Send(1);
            Calls.push_back(inner.IsCompleted() ? "inner done" : "inner pending");
            --depth;
        }
        return Task<>::Completed();
    });
    Listen("blocks inner", [&](Ping& e) { return e.Value == 1 ? pending.GetTask() : Task<>::Completed(); });

    Task<> outer = Send(0);
    EXPECT_TRUE(outer.IsCompletedSuccessfully());
    // The inner delivery ran up to its pending listener before the outer listener's call returned.
    EXPECT_EQ(Calls, (Trace{"outer", "outer", "blocks inner", "inner pending", "blocks inner"}));
    pending.SetResult();
    EXPECT_EQ(Calls.back(), "late");
}

// The arrays that changes leave behind are reused for later changes: never the one a delivery walks.
TEST_P(EventBusTest, ManyChangesDuringADeliveryLeaveItsSnapshotWhole) {
    auto passing = Make<Probe<Ping>>("passing", &Calls);
    Listen("churn", [&](Ping& e) {
        if (e.Value != 0) return Task<>::Completed();
        for (int i = 0; i < 10; ++i) {
            Bus->AddListener<Ping>(passing);
            Bus->RemoveListener<Ping>(passing);
        }
        Bus->AddListener<Ping>(passing);
        return Task<>::Completed();
    });
    auto removed = Listen("removed");
    Listen("kept", [&](Ping& e) {
        if (e.Value == 0) Bus->RemoveListener<Ping>(removed);
        return Task<>::Completed();
    });
    Listen("last");

    EXPECT_TRUE(Send(0).IsCompletedSuccessfully());
    EXPECT_EQ(Calls, (Trace{"churn", "removed", "kept", "last"}));
    Calls.clear();
    EXPECT_TRUE(Send(1).IsCompletedSuccessfully());
    EXPECT_EQ(Calls, (Trace{"churn", "kept", "last", "passing"}));
}

// Dispatches on two threads against adds and removes on the main thread (run under TSan).
TEST_P(EventBusTest, DispatchesOnTwoThreadsAgainstAddAndRemoveOnTheMainThread) {
    std::atomic<int> received{0};
    struct Counter : IEventListener<Ping> {
        std::atomic<int>* Received;
        explicit Counter(std::atomic<int>* r) : Received(r) {}
        Task<> OnEvent(Ping) override {
            Received->fetch_add(1, std::memory_order_relaxed);
            return Task<>::Completed();
        }
    };
    auto steady = Make<Counter>(&received);
    Bus->AddListener<Ping>(steady);

    constexpr int kDispatches = 2000;
    std::atomic<bool> go{false};
    auto dispatcher = [&] {
        while (!go.load()) std::this_thread::yield();
        for (int i = 0; i < kDispatches; ++i) {
            Ping e;
            e.Value = i;
            EXPECT_TRUE(Bus->Dispatch(e).IsCompletedSuccessfully());
        }
    };
    std::thread t1(dispatcher), t2(dispatcher);
    go = true;
    for (int i = 0; i < 500; ++i) {
        auto churn = Make<Counter>(&received);
        Bus->AddListener<Ping>(churn);
        Bus->AddListener<Pong>(Make<Probe<Pong>>("x", nullptr)); // dies at once
        if (i % 2) Bus->RemoveListener<Ping>(churn); // else it dies registered
    }
    t1.join();
    t2.join();
    EXPECT_GE(received.load(), 2 * kDispatches); // the steady listener got every dispatch
}

// Listeners that let go of their last owner inside their own call, more of them than the bus pins
// at once: each stays alive to the end of its call and is gone once the dispatch returns.
TEST_P(EventBusTest, AListenerThatDropsItsLastOwnerInsideItsCallLivesToTheCallsEnd) {
    struct SelfDropping : IEventListener<Ping> {
        std::shared_ptr<SelfDropping>* Owner = nullptr;
        std::vector<int>* Finished = nullptr;
        int Index = 0;
        Task<> OnEvent(Ping) override {
            auto keep = Owner; // the slot outlives this object; the object itself must outlive the call
            keep->reset();
            Finished->push_back(Index); // touches this object after its owner let go
            return Task<>::Completed();
        }
    };
    constexpr int kListeners = 19;
    std::vector<std::shared_ptr<SelfDropping>> owners(kListeners);
    std::vector<std::weak_ptr<SelfDropping>> watch;
    std::vector<int> finished;
    for (int i = 0; i < kListeners; ++i) {
        owners[i] = Make<SelfDropping>();
        owners[i]->Owner = &owners[i];
        owners[i]->Finished = &finished;
        owners[i]->Index = i;
        watch.push_back(owners[i]);
        Bus->AddListener<Ping>(owners[i]);
    }
    EXPECT_TRUE(Send().IsCompletedSuccessfully());
    ASSERT_EQ(finished.size(), static_cast<std::size_t>(kListeners));
    for (int i = 0; i < kListeners; ++i) EXPECT_EQ(finished[i], i);
    for (const auto& w : watch) EXPECT_TRUE(w.expired());
    EXPECT_TRUE(Send().IsCompletedSuccessfully());
    EXPECT_EQ(finished.size(), static_cast<std::size_t>(kListeners)); // all gone, none called again
}

// Listeners of both kinds in one list, one of which destroys a later one during the delivery: the
// destroyed one is never called (and is gone once the delivery is over), every other one is, in order.
TEST_P(EventBusTest, AListenerDestroyedByAnEarlierOneIsNotCalledWhateverTheKindsAround) {
    struct Case {
        const char* Name;
        bool Kinds[4]; // guarded or not, for "killer", "plain or not", "victim", "last"
    };
    const Case cases[] = {
        {"all guarded", {true, true, true, true}},
        {"mixed", {true, false, true, false}},
        {"victim pinned", {false, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Bus = NewBus();
        Calls.clear();
        Owned.clear();
        auto make = [&](bool guarded, std::string name, Probe<Ping>::Action action = {}) {
            std::shared_ptr<Probe<Ping>> probe =
                guarded ? engine::MakeShared<Probe<Ping>>(std::move(name), &Calls, std::move(action))
                        : std::make_shared<Probe<Ping>>(std::move(name), &Calls, std::move(action));
            Bus->AddListener<Ping>(probe);
            return probe;
        };
        std::shared_ptr<Probe<Ping>> victim;
        auto killer = make(c.Kinds[0], "killer", [&](Ping&) {
            victim.reset();
            return Task<>::Completed();
        });
        auto middle = make(c.Kinds[1], "middle");
        victim = make(c.Kinds[2], "victim");
        std::weak_ptr<Probe<Ping>> watch = victim;
        auto last = make(c.Kinds[3], "last");

        EXPECT_TRUE(Send().IsCompletedSuccessfully());
        EXPECT_EQ(Calls, (Trace{"killer", "middle", "last"}));
        EXPECT_TRUE(watch.expired());
        const ListenerCounts counts = static_cast<EventBus&>(*Bus).CountListeners();
        EXPECT_EQ(counts.Live, 3u);
        EXPECT_EQ(counts.Expired, 0u); // dropped by that delivery
    }
}

// Changes made on another thread while the bus's own thread is inside a delivery: the arrays they
// retire are not reused under that delivery, which walks its snapshot whole; the registrations they
// dropped are let go by that thread's next delivery.
TEST_P(EventBusTest, ChangesOnAnotherThreadDuringADeliveryLeaveItsSnapshotWholeAndAreFreedByTheNext) {
    bool released = false;
    auto dropped = MakeTrackedProbe<Ping>(&released, "dropped", &Calls, GetParam().Guarded);
    auto passing = Make<Probe<Ping>>("passing", &Calls);
    Listen("churns elsewhere", [&](Ping& e) {
        if (e.Value != 0) return Task<>::Completed();
        std::thread worker([&] {
            for (int i = 0; i < 20; ++i) {
                Bus->AddListener<Ping>(passing);
                Bus->RemoveListener<Ping>(passing);
            }
            Bus->RemoveListener<Ping>(dropped);
        });
        worker.join();
        return Task<>::Completed();
    });
    Bus->AddListener<Ping>(dropped);
    Listen("last");

    EXPECT_TRUE(Send(0).IsCompletedSuccessfully());
    EXPECT_EQ(Calls, (Trace{"churns elsewhere", "dropped", "last"}));
    dropped.reset();
    Calls.clear();
    EXPECT_TRUE(Send(1).IsCompletedSuccessfully());
    EXPECT_EQ(Calls, (Trace{"churns elsewhere", "last"}));
    EXPECT_TRUE(released); // no array the other thread retired still refers to it
}

// The counts that show registrations piling up: every type's, a duplicate twice, a removal at once,
// and a listener that went without removing itself as expired until its type's next delivery.
TEST_P(EventBusTest, CountsLiveAndExpiredRegistrationsOfEveryType) {
    auto& bus = static_cast<EventBus&>(*Bus);
    const auto counted = [&bus] {
        const ListenerCounts counts = bus.CountListeners();
        return std::make_pair(counts.Live, counts.Expired);
    };
    EXPECT_EQ(counted(), std::make_pair(std::size_t{0}, std::size_t{0}));
    auto first = Listen("first");
    Listen("second");
    Bus->AddListener<Ping>(first);
    auto pong = Make<Probe<Pong>>("pong", &Calls);
    Bus->AddListener<Pong>(pong);
    EXPECT_EQ(counted(), std::make_pair(std::size_t{4}, std::size_t{0}));

    Bus->RemoveListener<Ping>(first);
    EXPECT_EQ(counted(), std::make_pair(std::size_t{3}, std::size_t{0}));
    pong.reset();
    EXPECT_EQ(counted(), std::make_pair(std::size_t{2}, std::size_t{1}));
    EXPECT_TRUE(Send().IsCompletedSuccessfully());
    EXPECT_EQ(counted(), std::make_pair(std::size_t{2}, std::size_t{1})) << "a delivery of another type leaves it";
    EXPECT_TRUE(Bus->Dispatch(Pong{}).IsCompletedSuccessfully());
    EXPECT_EQ(counted(), std::make_pair(std::size_t{2}, std::size_t{0}));
}
