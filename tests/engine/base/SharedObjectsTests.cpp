#include "engine/base/SharedObjects.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

struct Tracked {
    explicit Tracked(std::atomic<int>* destroyed) : Destroyed(destroyed) {}
    ~Tracked() { Destroyed->fetch_add(1); }
    std::atomic<int>* Destroyed;
    int Value = 7;
};

struct Throws {
    Throws() { throw std::runtime_error("no"); }
};

// Spins until `flag` is set (the other thread's step), yielding.
void WaitFor(const std::atomic<bool>& flag) {
    while (!flag.load()) std::this_thread::yield();
}

} // namespace

TEST(SharedObjects, AnObjectNobodyCallsIsDestroyedWithItsLastOwnerAndOnlyMakeSharedGivesAGuard) {
    std::atomic<int> destroyed{0};
    auto object = engine::MakeShared<Tracked>(&destroyed);
    std::weak_ptr<Tracked> watch = object;
    const engine::SharedGuard* guard = engine::GuardOf(object);
    ASSERT_NE(guard, nullptr);
    EXPECT_FALSE(guard->Released());
    EXPECT_EQ(engine::GuardOf(std::make_shared<int>(1)), nullptr);

    object.reset();
    EXPECT_EQ(destroyed.load(), 1);
    EXPECT_TRUE(guard->Released()); // the guard lives on with the control block
    EXPECT_TRUE(watch.expired());
    EXPECT_THROW(engine::MakeShared<Throws>(), std::runtime_error); // nothing leaks (ASan)

    auto recycled = engine::MakeSharedRecycled<Tracked>(&destroyed);
    EXPECT_NE(engine::GuardOf(recycled), nullptr);
    recycled.reset();
    EXPECT_EQ(destroyed.load(), 2);
    EXPECT_THROW(engine::MakeSharedRecycled<Throws>(), std::runtime_error);
}

// Released inside one of this thread's read sections (a listener dropping itself in its own call),
// an object lives to the end of the outermost section; what its destructor releases inside a
// section of its own is destroyed in the same walk, each object once.
TEST(SharedObjects, AnObjectReleasedInsideThisThreadsSectionLivesToTheEndOfTheOutermostSection) {
    std::atomic<int> destroyed{0};
    auto object = engine::MakeShared<Tracked>(&destroyed);
    std::weak_ptr<Tracked> keepsGuard = object; // the guard lives with the control block
    const engine::SharedGuard& guard = *engine::GuardOf(object);
    Tracked* raw = object.get();

    {
        engine::ReadSection section;
        {
            engine::ReadSection nested;
            object.reset();
            EXPECT_TRUE(guard.Released());
        }
        EXPECT_EQ(destroyed.load(), 0);
        EXPECT_EQ(raw->Value, 7); // still whole (ASan checks the read)
    }
    EXPECT_EQ(destroyed.load(), 1);

    struct Chain {
        explicit Chain(std::atomic<int>* destroyed) : Next(engine::MakeShared<Tracked>(destroyed)), Destroyed(destroyed) {}
        ~Chain() {
            engine::ReadSection own;
            Next.reset();
            Destroyed->fetch_add(1);
        }
        std::shared_ptr<Tracked> Next;
        std::atomic<int>* Destroyed;
    };
    std::vector<std::shared_ptr<Chain>> chains;
    for (int i = 0; i < 100; ++i) chains.push_back(engine::MakeShared<Chain>(&destroyed)); // beyond the room kept
    {
        engine::ReadSection section;
        chains.clear();
        EXPECT_EQ(destroyed.load(), 1);
    }
    EXPECT_EQ(destroyed.load(), 201);
    EXPECT_FALSE(engine::InReadSection());
}

// Released on this thread while another thread is inside a read section that began before: the
// object is destroyed only once that section has ended.
TEST(SharedObjects, AReleaseWaitsForTheReadSectionsOfOtherThreads) {
    std::atomic<int> destroyed{0};
    auto object = engine::MakeShared<Tracked>(&destroyed);
    Tracked* raw = object.get();
    std::atomic<bool> inSection{false}, released{false}, sawWhole{false};

    std::thread reader([&] {
        engine::ReadSection section;
        inSection = true;
        WaitFor(released);
        sawWhole = raw->Value == 7 && destroyed.load() == 0;
    });
    WaitFor(inSection);
    std::weak_ptr<Tracked> keepsGuard = object;
    const engine::SharedGuard* guard = engine::GuardOf(object);
    object.reset();
    EXPECT_TRUE(guard->Released());
    EXPECT_EQ(destroyed.load(), 0);
    released = true;
    reader.join(); // the section's end (or the thread's) destroys it
    EXPECT_TRUE(sawWhole.load());
    EXPECT_EQ(destroyed.load(), 1);
}

TEST(SharedObjects, ATicketSeesTheSectionsOpenWhenTakenUntilTheyEnd) {
    EXPECT_TRUE(engine::ReadTicket::Take(true).Empty());
    std::optional<engine::ReadTicket> own;
    {
        engine::ReadSection section;
        EXPECT_TRUE(engine::InReadSection());
        EXPECT_TRUE(engine::ReadTicket::Take(false).Empty());
        own = engine::ReadTicket::Take(true);
        EXPECT_FALSE(own->Empty());
        EXPECT_FALSE(own->Passed());
        {
            engine::ReadSection nested; // the same section, one level deeper
            EXPECT_FALSE(own->Passed());
        }
        EXPECT_FALSE(own->Passed());
    }
    EXPECT_FALSE(engine::InReadSection());
    EXPECT_TRUE(own->Passed());

    std::atomic<bool> inSection{false}, done{false};
    std::thread reader([&] {
        engine::ReadSection section;
        inSection = true;
        WaitFor(done);
    });
    WaitFor(inSection);
    engine::ReadTicket other = engine::ReadTicket::Take(false);
    EXPECT_TRUE(other.SeesOtherThreads());
    EXPECT_FALSE(other.Passed());
    engine::ReadSection later; // this thread's sections are not in it
    done = true;
    reader.join();
    EXPECT_TRUE(other.Passed());
}
