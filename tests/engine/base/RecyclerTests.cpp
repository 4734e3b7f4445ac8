/*
 * Exercises the block recycler and its users: raw blocks, shared objects, a vector with the
 * recycling allocator, and Callback. Freed blocks wait in idle lists by size class, and Idle
 * reports how many wait in the class of a given size. Sizes above MaxBytes bypass the lists.
 */
#include "engine/base/Callback.h"
#include "engine/base/Recycler.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace engine;

TEST(RecyclerTest, FreedBlocksAreReusedBySizeClassAndBigOnesGoToTheHeap) {
    if (!Recycler::Enabled()) GTEST_SKIP() << "every block goes to the heap in this build";
    void* first = Recycler::Allocate(40);
    // Counted after the allocation, so the free must add exactly one whatever earlier tests left
    // in the list.
    std::size_t idle = Recycler::Idle(40);
    Recycler::Free(first, 40);
    EXPECT_EQ(Recycler::Idle(33), idle + 1); // 33..48 bytes share a class
    // The block freed last is handed out first, even for 48 bytes after a request for 40, as both
    // are in one class.
    EXPECT_EQ(Recycler::Allocate(48), first);
    EXPECT_EQ(Recycler::Idle(40), idle);
    Recycler::Free(first, 48);

    Recycler::Reserve(64, 5);
    EXPECT_GE(Recycler::Idle(64), 5u);
    // Reserve stops at MaxIdle, however many blocks are asked for.
    Recycler::Reserve(64, Recycler::MaxIdle + 10);
    EXPECT_EQ(Recycler::Idle(64), Recycler::MaxIdle);

    void* big = Recycler::Allocate(Recycler::MaxBytes + 1);
    Recycler::Free(big, Recycler::MaxBytes + 1);
    EXPECT_EQ(Recycler::Idle(Recycler::MaxBytes + 1), 0u);
}

TEST(RecyclerTest, BlocksCrossThreadsAndSharedObjectsReleaseTheirBlocks) {
    // A block made here and freed on a thread that then ends: its lists give it back to the heap.
    std::vector<std::shared_ptr<std::array<int, 8>>> made;
    for (int i = 0; i < 16; ++i) made.push_back(MakeRecycled<std::array<int, 8>>());
    (*made[3])[2] = 7;
    std::thread([moved = std::move(made)]() mutable { moved.clear(); }).join();

    auto shared = MakeRecycled<std::vector<int>>(3, 4);
    std::weak_ptr<std::vector<int>> weak = shared;
    EXPECT_EQ(shared->at(2), 4);
    shared.reset();
    EXPECT_TRUE(weak.expired());

    std::vector<int, RecyclingAllocator<int>> numbers;
    for (int i = 0; i < 300; ++i) numbers.push_back(i); // past MaxBytes: the last growths use the heap
    EXPECT_EQ(numbers[299], 299);
}

TEST(CallbackTest, HoldsSmallAndLargeCallablesAndReleasesWhatTheyCapture) {
    auto token = std::make_shared<int>(5);
    // The padding makes this the large callable; the token's use count shows when it is destroyed.
    struct Large {
        std::shared_ptr<int> Token;
        std::array<char, 200> Padding{};
        int operator()(int x) const { return *Token + x; }
    };
    std::vector<Callback<int(int)>> callbacks;
    callbacks.emplace_back([token](int x) { return *token * x; });
    callbacks.emplace_back(Large{token});
    callbacks.emplace_back(std::function<int(int)>([](int x) { return -x; }));
    // The three owners are token itself, the small lambda and the Large.
    EXPECT_EQ(token.use_count(), 3);
    for (int i = 0; i < 20; ++i) callbacks.emplace_back([](int x) { return x; }); // moves on growth
    EXPECT_EQ(callbacks[0](3), 15);
    EXPECT_EQ(callbacks[1](3), 8);
    EXPECT_EQ(callbacks[2](3), -3);

    Callback<int(int)> moved = std::move(callbacks[1]);
    EXPECT_FALSE(callbacks[1]);
    EXPECT_EQ(moved(1), 6);
    moved = std::move(callbacks[0]); // the large one is destroyed
    EXPECT_EQ(token.use_count(), 2);
    callbacks.clear();
    moved = nullptr;
    EXPECT_EQ(token.use_count(), 1);

    // An empty std::function or a null function pointer makes an empty Callback, not one that
    // wraps an empty callable, so testing it gives false.
    Callback<void()> empty = std::function<void()>();
    EXPECT_FALSE(empty);
    void (*none)() = nullptr;
    EXPECT_FALSE(Callback<void()>(none));
    EXPECT_THROW(empty(), std::bad_function_call);
}
