#include "framework/core/EventBus/ReferenceEventPool.h"

#include <gtest/gtest.h>

namespace {
struct Moved : Hearthkit::EventBus::IReferenceEvent {
    int Lane = 0;
    Moved() = default;
    explicit Moved(int lane) : Lane(lane) {}
};
} // namespace

// An event nobody holds any more is refilled and sent again; one still held is never handed out.
TEST(ReferenceEventPool, ReusesOnlyEventsThatNobodyHolds) {
    Hearthkit::EventBus::ReferenceEventPool<Moved> pool;
    auto first = pool.Get(1);
    auto second = pool.Get(2);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Lane, 1);
    Moved* reusable = second.get();
    second.reset();
    auto third = pool.Get(3);
    EXPECT_EQ(third.get(), reusable);
    EXPECT_EQ(third->Lane, 3);
    EXPECT_EQ(first->Lane, 1) << "a held event keeps its fields";
    EXPECT_EQ(pool.Size(), 2u);
}
