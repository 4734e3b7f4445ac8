/*
 * Checks that the pools hand out empty collections and reuse returned ones, whether given back by
 * Release or by a lease going out of scope, and also under use from several threads.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/pools/CollectionPool.h"

namespace {
struct PoolTag {}; // a value type of its own, so this test's pools start empty
} // namespace

TEST(CollectionPool, LendsEmptyCollectionsAndTakesThemBackCleared) {
    using Pool = engine::DictionaryPool<std::string, PoolTag*>;
    auto dictionary = Pool::Get();
    EXPECT_TRUE(dictionary->IsEmpty());
    dictionary->Add("k", nullptr);
    // Remembers the address before ownership moves to the pool, to recognise the same object when
    // it is lent again.
    auto* raw = dictionary.get();
    Pool::Release(std::move(dictionary));
    EXPECT_EQ(Pool::CountInactive(), 1u);

    auto again = Pool::Get();
    EXPECT_EQ(again.get(), raw);
    EXPECT_TRUE(again->IsEmpty());
    EXPECT_THROW(Pool::Release(nullptr), engine::ArgumentNullException);
    Pool::Release(std::move(again));
}

TEST(CollectionPool, ALeaseReturnsItsListAlsoWhenTheUserThrows) {
    using Pool = engine::ListPool<PoolTag>;
    // The pool is static and may already hold lists, so the checks count from here.
    const auto before = Pool::CountInactive();
    try {
        auto list = Pool::Lease();
        list->resize(100);
        // Unwinding destroys the lease, and its destructor gives the list back.
        throw std::runtime_error("fails");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Pool::CountInactive(), before + 1);
    auto list = Pool::Lease();
    EXPECT_TRUE(list->empty());
    EXPECT_GE(list->capacity(), 100u); // capacity kept
    list.Release();
    // An early release leaves the lease empty, and its destructor does not return the list a
    // second time.
    EXPECT_FALSE(list);
    EXPECT_EQ(Pool::CountInactive(), before + 1);
}

TEST(CollectionPool, SharedAcrossThreads) {
    using Pool = engine::ListPool<int>;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 1000; ++i) {
                auto list = Pool::Lease();
                ASSERT_TRUE(list->empty());
                list->push_back(i);
            }
        });
    for (auto& thread : threads) thread.join();
    // Each thread holds one lease at a time, so four threads never need more than four lists.
    EXPECT_LE(Pool::CountInactive(), 4u);
}
